// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/event_sink.h"

#include <string>

#include "host/error.h"
#include "windows/dispatch/call_error.h"
#include "windows/dispatch/values.h"
#include "windows/services/bstr.h"
#include "windows/services/ref_counted.h"
#include "windows/services/wide_text.h"

namespace windows::dispatch {

namespace {

// The IDispatch the source calls for each event.
class EventSink : public platform::win32::RefCounted<IDispatch> {
 public:
  EventSink(IID events, std::vector<std::pair<DISPID, EventHandler>> handlers)
      : events_(events), handlers_(std::move(handlers)) {}

  // Drops the handlers: a late event does nothing.
  void Disable() { handlers_.clear(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == events_) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                   EXCEPINFO* exception, UINT*) override {
    EventHandler handler;
    for (const auto& [event, bound] : handlers_) {
      if (event == id) handler = bound;  // a copy: a handler may disconnect
    }
    if (!handler) return S_OK;
    // The handler may release the connection, and with it the source's
    // reference to this sink.
    AddRef();
    HRESULT result = S_OK;
    try {
      std::vector<VARIANT*> arguments;
      const UINT count = parameters ? parameters->cArgs - parameters->cNamedArgs : 0;
      for (UINT i = count; i > 0; --i) arguments.push_back(&parameters->rgvarg[i - 1]);
      handler(arguments);
    } catch (const host::Error& error) {
      result = Refuse(error, exception);
    } catch (...) {
      result = E_UNEXPECTED;
    }
    Release();
    return result;
  }

 private:
  static HRESULT Refuse(const host::Error& error, EXCEPINFO* exception) {
    if (exception == nullptr) return DISP_E_TYPEMISMATCH;
    *exception = EXCEPINFO{};
    exception->wCode = static_cast<WORD>(error.Number());
    exception->bstrSource = platform::win32::NewBstr(error.Source());
    exception->bstrDescription = platform::win32::NewBstr(error.Description());
    return DISP_E_EXCEPTION;
  }

  IID events_;
  std::vector<std::pair<DISPID, EventHandler>> handlers_;
};

class EventConnection : public host::Connection {
 public:
  EventConnection(ComRef<IConnectionPoint> point, ComRef<EventSink> sink, DWORD cookie)
      : point_(std::move(point)), sink_(std::move(sink)), cookie_(cookie) {}
  ~EventConnection() override {
    sink_->Disable();
    point_->Unadvise(cookie_);
  }

 private:
  ComRef<IConnectionPoint> point_;
  ComRef<EventSink> sink_;
  DWORD cookie_;
};

// The source's event interface and, when it describes it, its type
// information.
struct EventInterface {
  IID iid = IID_NULL;
  ComRef<ITypeInfo> type;
};

// The default source interface named in a class's type information.
EventInterface FromClassInfo(ITypeInfo* class_info) {
  EventInterface found;
  TYPEATTR* attributes = nullptr;
  if (FAILED(class_info->GetTypeAttr(&attributes))) return found;
  const WORD count = attributes->cImplTypes;
  class_info->ReleaseTypeAttr(attributes);
  for (UINT i = 0; i < count; ++i) {
    INT flags = 0;
    if (FAILED(class_info->GetImplTypeFlags(i, &flags))) continue;
    if ((flags & IMPLTYPEFLAG_FDEFAULT) == 0 || (flags & IMPLTYPEFLAG_FSOURCE) == 0) continue;
    HREFTYPE reference = 0;
    ComRef<ITypeInfo> events;
    if (FAILED(class_info->GetRefTypeOfImplType(i, &reference)) ||
        FAILED(class_info->GetRefTypeInfo(reference, events.Put()))) {
      continue;
    }
    TYPEATTR* event_attributes = nullptr;
    if (FAILED(events->GetTypeAttr(&event_attributes))) continue;
    found.iid = event_attributes->guid;
    events->ReleaseTypeAttr(event_attributes);
    found.type = events;
    return found;
  }
  return found;
}

EventInterface DescribedEvents(IDispatch* source) {
  EventInterface found;
  ComRef<IProvideClassInfo2> info2;
  if (SUCCEEDED(
          source->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(info2.Put())))) {
    info2->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &found.iid);
  }
  ComRef<IProvideClassInfo> info;
  ComRef<ITypeInfo> class_info;
  if (SUCCEEDED(
          source->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(info.Put()))) &&
      SUCCEEDED(info->GetClassInfo(class_info.Put()))) {
    EventInterface described = FromClassInfo(class_info.get());
    if (found.iid == IID_NULL || found.iid == described.iid) return described;
  }
  return found;
}

// The first connection point that is no property-change notification.
ComRef<IConnectionPoint> FirstEventPoint(IConnectionPointContainer* container, IID& iid) {
  ComRef<IEnumConnectionPoints> points;
  ComRef<IConnectionPoint> point;
  if (FAILED(container->EnumConnectionPoints(points.Put()))) return point;
  for (;;) {
    ULONG fetched = 0;
    if (points->Next(1, point.Put(), &fetched) != S_OK || fetched != 1) return {};
    if (SUCCEEDED(point->GetConnectionInterface(&iid)) && iid != IID_IPropertyNotifySink) {
      return point;
    }
  }
}

DISPID IdOfEvent(ITypeInfo* type, const Member& event) {
  if (type == nullptr) return event.id;
  std::wstring name = platform::win32::Widen(event.name);
  LPOLESTR names[] = {name.data()};
  MEMBERID id = MEMBERID_NIL;
  if (FAILED(type->GetIDsOfNames(names, 1, &id))) return event.id;
  return id;
}

}  // namespace

host::ConnectionPtr ConnectEvents(IDispatch* source, std::vector<EventBinding> bindings) {
  constexpr std::string_view kWhat = "events";
  if (source == nullptr) {
    throw host::Error(host::kErrObjectNotSet, host::kCommandSource,
                      "Object variable or With block variable not set");
  }
  ComRef<IConnectionPointContainer> container;
  ThrowIfFailed(source->QueryInterface(IID_IConnectionPointContainer,
                                       reinterpret_cast<void**>(container.Put())),
                nullptr, kWhat);
  EventInterface events = DescribedEvents(source);
  ComRef<IConnectionPoint> point;
  if (events.iid != IID_NULL) {
    ThrowIfFailed(container->FindConnectionPoint(events.iid, point.Put()), nullptr, kWhat);
  } else {
    point = FirstEventPoint(container.get(), events.iid);
    if (!point) throw CallError(CONNECT_E_NOCONNECTION, nullptr, kWhat);
  }

  std::vector<std::pair<DISPID, EventHandler>> handlers;
  for (EventBinding& binding : bindings) {
    handlers.emplace_back(IdOfEvent(events.type.get(), binding.event), std::move(binding.handler));
  }
  auto sink = ComRef<EventSink>::Adopt(new EventSink(events.iid, std::move(handlers)));
  DWORD cookie = 0;
  ThrowIfFailed(point->Advise(sink.get(), &cookie), nullptr, kWhat);
  return std::make_unique<EventConnection>(std::move(point), std::move(sink), cookie);
}

void WriteBack(VARIANT& argument, bool value) {
  const VARIANT_BOOL flag = value ? VARIANT_TRUE : VARIANT_FALSE;
  if (argument.vt == (VT_BYREF | VT_BOOL) && argument.pboolVal != nullptr) {
    *argument.pboolVal = flag;
  } else if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal != nullptr) {
    ::VariantClear(argument.pvarVal);
    argument.pvarVal->vt = VT_BOOL;
    argument.pvarVal->boolVal = flag;
  }
}

}  // namespace windows::dispatch
