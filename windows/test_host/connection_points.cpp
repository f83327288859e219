// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/connection_points.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "windows/services/bstr.h"
#include "windows/services/system_error.h"
#include "windows/test_host/com_object.h"

namespace windows::test_host {

using platform::win32::ComRef;

// Gives a COM object one outgoing connection point and calls events on sinks. ConnectionPoints and
// its Point pass their reference counts to the outer object, so a Release never frees either by
// itself; the ConnectionPoints destructor deletes the Point. Advise asks the sink for IDispatch,
// lets the connector tie it to the model and files both under a cookie, which Unadvise later takes
// back. PointEnum hands out the same Point by enumeration. RaiseEvent touches none of this state:
// it makes one Invoke call on the sink it is given.
class ConnectionPoints::Point final : public IConnectionPoint {
 public:
  Point(ConnectionPoints& container, const IID& events, Connector connect)
      : container_(container), events_(events), connect_(std::move(connect)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint)) {
      return E_NOINTERFACE;
    }
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  // The point lives as long as its container's object.
  ULONG STDMETHODCALLTYPE AddRef() override { return container_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return container_.Release(); }

  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
    if (iid == nullptr) return E_POINTER;
    *iid = events_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override {
    if (out == nullptr) return E_POINTER;
    *out = &container_;
    container_.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    if (sink == nullptr || cookie == nullptr) return E_POINTER;
    *cookie = 0;
    ComRef<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Put())))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    // Exceptions must not cross a COM call, so the connector's failures and lack of memory become
    // result codes here.
    try {
      // Connecting comes before a cookie is taken, so a refusal leaves the map and the counter as
      // they were.
      host::ConnectionPtr connection = connect_(dispatch.get());
      const DWORD given = next_cookie_++;
      sinks_.emplace(given, Sink{std::move(dispatch), std::move(connection)});
      *cookie = given;
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception&) {
      return CONNECT_E_CANNOTCONNECT;
    }
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    auto found = sinks_.find(cookie);
    if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
    // The model's connection goes first, so no event reaches a sink let go.
    Sink sink = std::move(found->second);
    // The entry leaves the map before the connection is dropped, so a second Unadvise with this
    // cookie already finds nothing.
    sinks_.erase(found);
    sink.connection.reset();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
    // The out pointer is cleared even though the call is refused, so the caller is not left with a
    // stale value.
    if (connections != nullptr) *connections = nullptr;
    return E_NOTIMPL;
  }

  std::size_t Sinks() const { return sinks_.size(); }
  void DropAll() {
    // Every connection is dropped before the first sink is released, so letting go of one sink
    // cannot come while another is still receiving events.
    for (auto& [cookie, sink] : sinks_) sink.connection.reset();
    sinks_.clear();
  }

 private:
  // Members are destroyed in reverse order, so the connection also goes before its sink when a
  // Sink is simply destroyed.
  struct Sink {
    ComRef<IDispatch> sink;
    host::ConnectionPtr connection;
  };
  ConnectionPoints& container_;
  IID events_;
  Connector connect_;
  std::map<DWORD, Sink> sinks_;
  // Counting from 1 keeps 0, which Advise writes on failure, from being a first cookie.
  DWORD next_cookie_ = 1;
};

// Enumerates the one connection point.
class ConnectionPoints::PointEnum final
    : public ComObject<IEnumConnectionPoints, IID_IEnumConnectionPoints> {
 public:
  PointEnum(IConnectionPoint* point, bool done) : point_(point), done_(done) {}

  // A fresh enumerator asked for 3 gives 1 point and S_FALSE; asked for 1 it gives S_OK, and
  // S_FALSE the next time. Asking for 0 succeeds and moves nothing.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    if (points == nullptr && count > 0) return E_POINTER;
    ULONG given = 0;
    if (count > 0 && !done_) {
      points[0] = point_.get();
      point_->AddRef();
      done_ = true;
      given = 1;
    }
    if (fetched != nullptr) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    if (count == 0) return S_OK;
    const bool had = !done_;
    done_ = true;
    // Skipping 1 from the start is S_OK; skipping 2 runs past the end and is S_FALSE, and both
    // leave the enumerator at its end.
    return had && count == 1 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    done_ = false;
    return S_OK;
  }
  // The copy starts at the position of this enumerator, not at the beginning.
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** copy) override {
    if (copy == nullptr) return E_POINTER;
    *copy = new (std::nothrow) PointEnum(point_.get(), done_);
    if (*copy == nullptr) return E_OUTOFMEMORY;
    return S_OK;
  }

 private:
  ComRef<IConnectionPoint> point_;
  bool done_;
};

ConnectionPoints::ConnectionPoints(IUnknown& outer, const IID& events, Connector connect)
    : outer_(outer), point_(new Point(*this, events, std::move(connect))) {}

ConnectionPoints::~ConnectionPoints() {
  point_->DropAll();
  delete point_;
}

HRESULT STDMETHODCALLTYPE ConnectionPoints::QueryInterface(REFIID iid, void** object) {
  return outer_.QueryInterface(iid, object);
}
ULONG STDMETHODCALLTYPE ConnectionPoints::AddRef() { return outer_.AddRef(); }
ULONG STDMETHODCALLTYPE ConnectionPoints::Release() { return outer_.Release(); }

HRESULT STDMETHODCALLTYPE ConnectionPoints::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points == nullptr) return E_POINTER;
  *points = new (std::nothrow) PointEnum(point_, false);
  if (*points == nullptr) return E_OUTOFMEMORY;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoints::FindConnectionPoint(REFIID iid,
                                                                IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  IID events = IID_NULL;
  point_->GetConnectionInterface(&events);
  if (!IsEqualIID(iid, events)) return CONNECT_E_NOCONNECTION;
  *point = point_;
  point_->AddRef();
  return S_OK;
}

std::size_t ConnectionPoints::Sinks() const { return point_->Sinks(); }

void RaiseEvent(IDispatch* sink, const windows::dispatch::Member& event, VARIANT* arguments,
                UINT count) {
  // The copies are shallow: the caller still owns the contents, and by-reference arguments still
  // point at its storage. Arguments a, b, c go out as c, b, a.
  std::vector<VARIANT> reversed(arguments, arguments + count);
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS params{reversed.data(), nullptr, count, 0};
  // Zeroed so that the strings a sink does not fill in stay null, which SysFreeString accepts.
  EXCEPINFO exception{};
  HRESULT status = sink->Invoke(event.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                nullptr, &exception, nullptr);
  // The text is copied first because the three strings, which belong to the caller after Invoke,
  // are freed before any throw.
  const std::string description = platform::win32::FromBstr(exception.bstrDescription);
  ::SysFreeString(exception.bstrSource);
  ::SysFreeString(exception.bstrDescription);
  ::SysFreeString(exception.bstrHelpFile);
  if (FAILED(status)) {
    throw std::runtime_error(
        std::string(event.name) + " failed: " +
        (description.empty() ? platform::win32::SystemErrorText(static_cast<unsigned long>(status))
                             : description));
  }
}

}  // namespace windows::test_host
