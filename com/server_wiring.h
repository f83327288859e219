#pragma once
// The command's library inside the host's process on Windows: the one place
// that makes the Windows services, the host's controls and the maker's
// components, the window binding and the library, and tears them down in
// the order they depend on each other. The DLL makes one on first use.
#include <memory>
#include <string>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "com/missing_editor_binding.h"
#include "host/components.h"
#include "platform/win32/win32_platform.h"

namespace com {

class ServerWiring {
 public:
  // `module_folder`: the DLL's own folder, where the language resource
  // DLLs lie. Made on the host's user-interface thread, which runs the
  // timers and the windows.
  explicit ServerWiring(std::string module_folder);
  // The library goes first (its forms, the error reporter and application
  // accessor it holds), then the binding that drew the forms, the
  // components, and last the services.
  ~ServerWiring();
  ServerWiring(const ServerWiring&) = delete;
  ServerWiring& operator=(const ServerWiring&) = delete;

  addin::Library& Library() { return *library_; }
  // Class creation: a new instance of the command's class, for each object
  // the host creates.
  std::shared_ptr<addin::CHyperlinks> CreateHyperlinks() { return library_->CreateHyperlinks(); }

 private:
  platform::win32::Win32Platform platform_;
  std::unique_ptr<host::Components> components_;
  MissingEditorBinding windows_;
  std::unique_ptr<addin::Library> library_;
};

}  // namespace com
