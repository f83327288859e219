// SPDX-License-Identifier: Apache-2.0
#pragma once
// Events of an automation object, received through its connection point.
//
// The source's event interface is found, in this order, from
// IProvideClassInfo2's default source IID, from the default source
// interface in IProvideClassInfo's class type information, or as the first
// connection point IConnectionPointContainer::EnumConnectionPoints lists
// (IPropertyNotifySink left out). An event's dispatch id is the one the
// event interface's type information gives its name, when there is such
// information, else the id of the binding table.
#include <functional>
#include <span>
#include <vector>

#include "host/object.h"
#include "windows/dispatch/bindings.h"
#include "windows/services/ole_header.h"

namespace windows::dispatch {

// Runs for one event with its arguments in the event's order; a
// by-reference argument written here reaches the source. May throw
// host::Error when an argument has the wrong type; the sink then answers
// the source with the failure.
using EventHandler = std::function<void(std::span<VARIANT* const> arguments)>;

struct EventBinding {
  Member event;
  EventHandler handler;
};

// Connects `bindings` to the events of `source` until the returned
// connection is released (also from inside a handler). Events without a
// binding are answered S_OK and ignored. Throws host::Error when the
// source offers no connection point.
host::ConnectionPtr ConnectEvents(IDispatch* source, std::vector<EventBinding> bindings);

// Writes `value` into a by-reference Boolean argument (VT_BYREF|VT_BOOL or
// a referenced VARIANT); an argument passed by value is left as it is.
void WriteBack(VARIANT& argument, bool value);

}  // namespace windows::dispatch
