// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's library inside the host's process on Windows: the one place
// that makes the Windows services, the window binding, the host's controls
// and the maker's components over IDispatch, and the library, and tears
// them down in the order they depend on each other. The DLL makes one on
// first use.
#include <memory>
#include <string>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "host/command_control.h"
#include "windows/dispatch/dispatch_components.h"
#include "windows/server/missing_editor_binding.h"
#include "windows/services/ole_header.h"
#include "windows/services/win32_platform.h"
#include "windows/views/win32_window_binding.h"

namespace windows::server {

class ServerWiring {
 public:
  // `module_folder`: the DLL's own folder, where the language resource
  // DLLs lie. Made on the host's user-interface thread (a single-threaded
  // apartment), which runs the timers, the windows and the host's events.
  explicit ServerWiring(std::string module_folder);
  // The library goes first (its forms with their controls, the error
  // reporter and application accessor it holds), then the components, the
  // binding with the forms' windows, and last the services.
  ~ServerWiring();
  ServerWiring(const ServerWiring&) = delete;
  ServerWiring& operator=(const ServerWiring&) = delete;

  addin::Library& Library() { return *library_; }
  // Class creation: a new instance of the command's class, for each object
  // the host creates.
  std::shared_ptr<addin::CHyperlinks> CreateHyperlinks() { return library_->CreateHyperlinks(); }
  // The host's command object as Command_Initialize receives it (none for
  // a null one), for the command control's Command.
  std::shared_ptr<host::Command> WrapCommand(IDispatch* command) {
    return components_->WrapCommand(command);
  }

 private:
  // The window of the hidden command form, on which the host's controls are
  // sited: made by the binding when the form loads and creates them; none
  // when no window can be made.
  HWND CommandWindow();

  platform::win32::Win32Platform platform_;
  views::Win32WindowBinding windows_;
  MissingEditorBinding editor_check_;
  std::unique_ptr<dispatch::DispatchComponents> components_;
  std::unique_ptr<addin::Library> library_;
};

}  // namespace windows::server
