// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's DLL as a drafting program's add-in manager meets it: loaded
// from its file, registered through its own registration entry point, its
// class created by ProgID, and unregistered again when done, so the registry
// is left as it was; or, once an installer has registered it, reached
// through the registry alone.
#include <string>

#include "windows/services/com_ref.h"
#include "windows/services/ole_header.h"

namespace windows::test_host {

// The ProgID of the command's class.
inline constexpr wchar_t kCommandProgId[] = L"tsqHyperlinks412.CHyperlinks";

class CommandLibrary {
 public:
  // Loads `dll` and calls its KELRegisterServer; throws std::runtime_error
  // naming the file and the reason when it cannot be loaded, lacks the
  // entry point or its registration fails.
  explicit CommandLibrary(const std::wstring& dll);
  // The command as installed: nothing is loaded or registered here, and
  // the class is created from whatever file the registry names.
  struct Installed {};
  explicit CommandLibrary(Installed);
  // Calls KELUnregisterServer and lets the library go (for a loaded DLL).
  ~CommandLibrary();
  CommandLibrary(const CommandLibrary&) = delete;
  CommandLibrary& operator=(const CommandLibrary&) = delete;

  // A new instance of the command's class, created by its ProgID; throws
  // std::runtime_error with the system's reason when it cannot be made.
  platform::win32::ComRef<IDispatch> CreateCommand();

 private:
  std::string name_;
  HMODULE module_ = nullptr;
};

// Hands the host's command object to the command, as the host does after
// creating it: Command_Initialize, reached by name, with the object by
// reference. Returns what Invoke returned.
HRESULT InitializeCommand(IDispatch* command, IDispatch* basic_cmd);

}  // namespace windows::test_host
