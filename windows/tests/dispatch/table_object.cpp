// SPDX-License-Identifier: Apache-2.0
#include "table_object.h"

#include "windows/services/wide_text.h"

namespace dispatch_test {

namespace {

// Implements an IDispatch object whose members are handlers installed by the tests. On fills
// entries_, GetIDsOfNames turns a name into an id, and Invoke runs the handler for that id; both
// count their calls. For events, Advise on a connection point stores a sink in the object and Fire
// calls the stored sinks. The factories at the end build common handlers. This counter rises and
// falls with each TableObject's constructor and destructor and is a plain int, so the objects
// belong on one thread.
int living_objects = 0;

// Lists the one connection point of a source.
class PointList : public platform::win32::RefCounted<IEnumConnectionPoints> {
 public:
  // The list needs a reference of its own, because EnumConnectionPoints drops its reference to the
  // point when it returns.
  explicit PointList(IConnectionPoint* point) : point_(point) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IEnumConnectionPoints) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Hands out the point once until Reset. Asked for 1, it gives 1 and S_OK, then 0 and S_FALSE;
  // asked for 5 at the start, it gives 1 and S_FALSE. The caller owns the reference it gets.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    ULONG given = 0;
    if (count > 0 && !done_) {
      points[0] = point_.get();
      points[0]->AddRef();
      given = 1;
      done_ = true;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reset() override {
    done_ = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints**) override { return E_NOTIMPL; }

 private:
  ComRef<IConnectionPoint> point_;
  bool done_ = false;
};

// Forwards IDispatch to its object; a pointer of its own.
class TearOffDispatch : public platform::win32::RefCounted<IDispatch> {
 public:
  explicit TearOffDispatch(TableObject* object) : object_(object) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // Answers only IDispatch itself. IUnknown goes to the object, so both have the same COM
    // identity although their IDispatch pointers differ.
    if (iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return object_->QueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return object_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return object_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* bad) override {
    return object_->Invoke(id, iid, locale, flags, parameters, result, exception, bad);
  }

 private:
  // Keeps the object alive for as long as the tear-off exists.
  ComRef<TableObject> object_;
};

}  // namespace

// Has no state of its own beyond its source: the event IID, the cookies and the sinks live in the
// TableObject. A new point is made for each request, and a connection made through one can be
// ended through another.
class TestConnectionPoint : public platform::win32::RefCounted<IConnectionPoint> {
 public:
  explicit TestConnectionPoint(TableObject* source) : source_(source) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
    *iid = source_->events_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override {
    *out = source_.get();
    (*out)->AddRef();
    return S_OK;
  }
  // As a real source does: the sink must answer the event interface.
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    ComRef<IDispatch> events;
    // A sink that does not answer the event IID is refused before a cookie is used up. The pointer
    // is kept as IDispatch, since Fire delivers events through Invoke.
    if (FAILED(sink->QueryInterface(source_->events_, reinterpret_cast<void**>(events.Put())))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = source_->next_cookie_++;
    source_->sinks_.emplace(*cookie, events);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    // An unknown or already used cookie erases nothing and gives CONNECT_E_NOCONNECTION.
    return source_->sinks_.erase(cookie) == 1 ? S_OK : CONNECT_E_NOCONNECTION;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  ComRef<TableObject> source_;
};

TableObject::TableObject() { ++living_objects; }
TableObject::~TableObject() { --living_objects; }

ComRef<TableObject> TableObject::New() { return ComRef<TableObject>::Adopt(new TableObject()); }

int TableObject::Living() { return living_objects; }

// Entries are searched in the order they were added and the first match wins, so a second handler
// for the same id is not reached.
void TableObject::On(std::string name, DISPID id, Handler handler) {
  entries_.push_back({std::move(name), id, std::move(handler)});
}

// Counts by the exact spelling that was asked for, including names that were not found.
int TableObject::NameLookups(std::string_view name) const {
  auto found = lookups_.find(std::string(name));
  return found == lookups_.end() ? 0 : found->second;
}

// Includes calls that found no handler, because Invoke counts before it searches.
int TableObject::Calls(DISPID id) const {
  auto found = calls_.find(id);
  return found == calls_.end() ? 0 : found->second;
}

void TableObject::OfferEvents(const IID& iid) { events_ = iid; }

// Class info also changes the connection points: EnumConnectionPoints then answers E_NOTIMPL, so a
// client has to learn the event IID from the class info or GetGUID.
void TableObject::DescribeEvents(ComRef<ITypeInfo> class_info) {
  class_info_ = std::move(class_info);
}

HRESULT TableObject::GetClassInfo(ITypeInfo** info) {
  *info = class_info_.get();
  if (*info == nullptr) return E_NOTIMPL;
  (*info)->AddRef();
  return S_OK;
}

HRESULT TableObject::GetGUID(DWORD kind, GUID* guid) {
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = events_;
  return S_OK;
}

// Takes the arguments in call order and reverses them for DISPPARAMS, so (a, b, c) is sent as c,
// b, a. The VARIANTs are copied bit by bit and stay the caller's to clear. The first sink that
// fails ends the round and its result is returned; without sinks the result is S_OK.
HRESULT TableObject::Fire(DISPID id, std::vector<VARIANT> arguments) {
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // A sink may disconnect while it runs.
  std::vector<ComRef<IDispatch>> sinks;
  // The copies hold references and leave the loop independent of sinks_. A sink removed during the
  // round is still alive and still gets this event.
  for (const auto& [cookie, sink] : sinks_) sinks.push_back(sink);
  for (const ComRef<IDispatch>& sink : sinks) {
    // Fresh for each sink, which may fill in strings that the caller has to free. SysFreeString
    // accepts null, so unused fields need no check.
    EXCEPINFO exception{};
    const HRESULT result =
        sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, &exception, nullptr);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

ComRef<IDispatch> TableObject::TearOff() {
  return ComRef<IDispatch>::Adopt(new TearOffDispatch(this));
}

// What is offered depends on the setup: connection points need an event IID, and the class info
// interfaces need class info. IUnknown is always answered through the IDispatch base, which keeps
// the identity pointer the same.
HRESULT TableObject::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *out = static_cast<IDispatch*>(this);
  } else if (iid == IID_IConnectionPointContainer && events_ != IID_NULL) {
    *out = static_cast<IConnectionPointContainer*>(this);
  } else if ((iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2) && class_info_) {
    *out = static_cast<IProvideClassInfo2*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT TableObject::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT TableObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  // Looks up one name at a time; a request that adds names of arguments is refused and not
  // counted.
  if (count != 1) return E_INVALIDARG;
  const std::string name = platform::win32::Narrow(names[0]);
  ++lookups_[name];
  for (const Entry& entry : entries_) {
    if (windows::dispatch::SameName(entry.name, name)) {
      ids[0] = entry.id;
      return S_OK;
    }
  }
  ids[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT TableObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                            VARIANT* result, EXCEPINFO* exception, UINT*) {
  ++calls_[id];
  for (Entry& entry : entries_) {
    if (entry.id != id) continue;
    Invocation call;
    call.flags = flags;
    // DISPPARAMS holds the last argument first. With three arguments this visits rgvarg[2], [1],
    // [0], giving call order. Pointers are passed on, so a handler can write through a
    // by-reference argument.
    for (UINT i = parameters->cArgs; i > 0; --i)
      call.arguments.push_back(&parameters->rgvarg[i - 1]);
    call.result = result;
    call.exception = exception;
    // Runs a copy, because a handler may call On, and a growing entries_ would move the function
    // that is running.
    Handler handler = entry.handler;
    return handler(call);
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TableObject::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (class_info_) {
    *points = nullptr;
    return E_NOTIMPL;
  }
  // The local reference ends with this method, and the one held by the PointList keeps the point
  // alive.
  auto point = ComRef<IConnectionPoint>::Adopt(new TestConnectionPoint(this));
  *points = new PointList(point.get());
  return S_OK;
}

// The caller receives the reference the new point starts with.
HRESULT TableObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (iid != events_) {
    *point = nullptr;
    return CONNECT_E_NOCONNECTION;
  }
  *point = new TestConnectionPoint(this);
  return S_OK;
}

// Copies the value for each call, so the handler can answer repeatedly. A caller that wants no
// result may pass null.
Handler Returns(OwnedVariant value) {
  return [value](Invocation& call) {
    if (call.result) ::VariantCopy(call.result, const_cast<VARIANT*>(value.get()));
    return S_OK;
  };
}

// The value is shared with the test, which can read what was put or change what is returned.
// VariantCopyInd follows a by-reference argument, so the stored value does not point into the
// caller's memory.
Handler Property(std::shared_ptr<OwnedVariant> value) {
  return [value](Invocation& call) {
    if (call.flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
      if (call.arguments.size() != 1) return DISP_E_BADPARAMCOUNT;
      ::VariantCopyInd(value->Put(), call.arguments[0]);
      return S_OK;
    }
    if (call.result) ::VariantCopy(call.result, value->get());
    return S_OK;
  };
}

// Leaves the EXCEPINFO untouched, so the caller gets the bare HRESULT.
Handler FailsWith(HRESULT result) {
  return [result](Invocation&) { return result; };
}

// Keeps the arguments of the latest call only. The copies outlive the call and have references
// resolved, so VT_BYREF is no longer visible in them; a test of passing modes needs its own
// handler.
Handler Records(std::shared_ptr<std::vector<OwnedVariant>> arguments) {
  return [arguments](Invocation& call) {
    arguments->clear();
    for (VARIANT* argument : call.arguments) {
      OwnedVariant copy;
      ::VariantCopyInd(copy.Put(), argument);
      arguments->push_back(std::move(copy));
    }
    return S_OK;
  };
}

OwnedVariant ObjectValue(IDispatch* object) { return OwnedVariant::Object(object); }

}  // namespace dispatch_test
