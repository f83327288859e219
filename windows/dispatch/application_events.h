// SPDX-License-Identifier: Apache-2.0
#pragma once
// The application's event source over IDispatch: BeforeDocumentClose and
// BeforeWindowClose through its connection point, their by-reference
// Booleans written back to the host.
#include <span>
#include <string_view>

#include "host/application.h"
#include "windows/dispatch/dispatch_adapter.h"

namespace windows::dispatch {

class ApplicationEventsObject : public host::ApplicationEvents, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  host::ConnectionPtr Connect(host::ApplicationEventHandler& handler) override;
};

// Throws host::Error 450 when an event brought fewer than `count`
// arguments.
void RequireArguments(std::span<VARIANT* const> arguments, std::size_t count,
                      std::string_view event);

}  // namespace windows::dispatch
