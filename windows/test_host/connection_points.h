// SPDX-License-Identifier: Apache-2.0
#pragma once
// The events of a served object: one connection point for its outgoing
// interface, whose sinks (IDispatch) each get a connection to the model's
// events that forwards them by the dispatch ids of the binding table.
#include <functional>
#include <map>

#include "host/object.h"
#include "windows/dispatch/bindings.h"
#include "windows/services/com_ref.h"
#include "windows/services/ole_header.h"

namespace windows::test_host {

class ConnectionPoints : public IConnectionPointContainer {
 public:
  // Connects the model's events to `sink` for as long as the returned
  // connection is held; throws host::Error when the model refuses.
  using Connector = std::function<host::ConnectionPtr(IDispatch* sink)>;

  // Lives inside `outer`, which answers for its references and interfaces;
  // `events` is the outgoing interface's id.
  ConnectionPoints(IUnknown& outer, const IID& events, Connector connect);
  ~ConnectionPoints();
  ConnectionPoints(const ConnectionPoints&) = delete;
  ConnectionPoints& operator=(const ConnectionPoints&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // How many sinks are advised.
  std::size_t Sinks() const;

 private:
  class Point;
  class PointEnum;

  IUnknown& outer_;
  Point* point_;
};

// Calls `event` on `sink` with `arguments` in the order the event lists
// them (automation's reversed order is made here). A failing call is a
// failure that escaped the command's handler into the host: it throws
// std::runtime_error naming the event and what the handler said, which
// the substitute host passes to its observers.
void RaiseEvent(IDispatch* sink, const windows::dispatch::Member& event, VARIANT* arguments,
                UINT count);

}  // namespace windows::test_host
