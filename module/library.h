// SPDX-License-Identifier: Apache-2.0
#pragma once
// The loaded command library as the procedures below the top see it: the
// module-wide state and the services every procedure reaches through it.
// One per process in a real host; one per test here.
#include <memory>

#include "host/components.h"
#include "module/module_state.h"
#include "module/window_binding.h"
#include "platform/platform.h"

namespace module {

class Library {
 public:
  Library(host::Components& components, platform::Platform& platform);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  ModuleState& State() { return state_; }
  host::Components& Components() { return components_; }
  platform::Platform& Platform() { return platform_; }
  // The maker's error reporter, created on first use and kept for the
  // library's life; none when it cannot be created.
  std::shared_ptr<host::ErrorReporter> Reporter();
  // The maker's application accessor, created on first use and kept for
  // the library's life. Throws what its creation throws (and then tries
  // again on the next use).
  std::shared_ptr<host::ApplicationAccessor> ApplicationAccessor();

  // The binding that renders the command's windows; forms take it when
  // they are created, so it is set before the first CHyperlinks and must
  // outlive the library's forms. None (the default): nothing is rendered.
  void SetWindowBinding(WindowBinding* binding) { windows_ = binding; }
  WindowBinding* Windows() const { return windows_; }

 private:
  host::Components& components_;
  platform::Platform& platform_;
  ModuleState state_;
  std::shared_ptr<host::ErrorReporter> reporter_;
  std::shared_ptr<host::ApplicationAccessor> accessor_;
  WindowBinding* windows_ = nullptr;
};

}  // namespace module
