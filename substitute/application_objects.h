// SPDX-License-Identifier: Apache-2.0
#pragma once
// The application object and its event source (application.cpp).
#include "host/application.h"
#include "substitute/host_part.h"

namespace substitute::detail {

// Declares the application object and the source its event handlers connect to. Both implement a
// host interface and reach the state through HostPart, inherited privately, so callers see the
// interface alone. Neither declares data of its own.
class ApplicationImpl : public host::Application, HostPart {
 public:
  explicit ApplicationImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  bool SuspendedFlag() override;
  void SetSuspendedFlag(bool flag) override;
  std::int32_t ContextHandle() override;
  void SetStatusText(const std::string& text) override;
  std::shared_ptr<host::Document> ActiveDocument() override;
  std::shared_ptr<host::Window> ActiveWindow() override;
  std::shared_ptr<host::Documents> Documents() override;
  std::shared_ptr<host::ApplicationEvents> EventObject() override;
  void Refresh() override;
  std::string RegistryName() override;
};

// The value ContextHandle answers.
inline constexpr std::int32_t kContextHandle = 4096;

class ApplicationEventsImpl : public host::ApplicationEvents, HostPart {
 public:
  // Takes the core weakly: the core hands out its event object from a counted pointer, and a
  // counted one back would keep both alive.
  explicit ApplicationEventsImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  host::ConnectionPtr Connect(host::ApplicationEventHandler& handler) override;
};

}  // namespace substitute::detail
