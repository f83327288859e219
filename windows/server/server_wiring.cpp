// SPDX-License-Identifier: Apache-2.0
#include "windows/server/server_wiring.h"

#include <stdexcept>

namespace windows::server {

ServerWiring::ServerWiring(std::string module_folder)
    : platform_(std::move(module_folder)),
      windows_(platform_.Screen()),
      // The editor has a window once the binding can make one for it.
      editor_check_(
          &windows_,
          [this](module::Form& editor) { return windows_.EnsureWindow(editor) != nullptr; }),
      components_(
          std::make_unique<dispatch::DispatchComponents>([this] { return CommandWindow(); })),
      library_(std::make_unique<addin::Library>(*components_, platform_)) {
  library_->SetWindowBinding(&editor_check_);
}

ServerWiring::~ServerWiring() { library_.reset(); }

HWND ServerWiring::CommandWindow() {
  // The controls are created while the newest command form loads.
  const auto& form = library_->State().CommandForm;
  if (!form) return nullptr;
  try {
    return windows_.EnsureWindow(*form);
  } catch (const std::runtime_error&) {
    // No desktop to make windows on (a service, Wine without a display):
    // the controls, invisible while the command runs, are sited without a
    // window of their own.
    return nullptr;
  }
}

}  // namespace windows::server
