// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/command_library.h"

#include <stdexcept>

#include "windows/services/system_error.h"
#include "windows/services/wide_text.h"

namespace windows::test_host {

namespace {

using RegistrationEntry = HRESULT(STDAPICALLTYPE*)();

// Null when the module does not export the name, so callers must test the result before calling
// it.
RegistrationEntry EntryPoint(HMODULE module, const char* name) {
  return reinterpret_cast<RegistrationEntry>(
      reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

CommandLibrary::CommandLibrary(const std::wstring& dll) : name_(platform::win32::Narrow(dll)) {
  module_ = ::LoadLibraryW(dll.c_str());
  if (module_ == nullptr) {
    throw std::runtime_error("cannot load " + name_ + ": " +
                             platform::win32::SystemErrorText(::GetLastError()));
  }
  RegistrationEntry registration = EntryPoint(module_, "KELRegisterServer");
  // The destructor does not run after a throwing constructor, so each failure path from here on
  // frees the module itself.
  if (registration == nullptr) {
    ::FreeLibrary(module_);
    throw std::runtime_error(name_ + " has no entry point KELRegisterServer");
  }
  HRESULT status = registration();
  if (FAILED(status)) {
    ::FreeLibrary(module_);
    throw std::runtime_error(name_ + ": its registration failed: " +
                             platform::win32::SystemErrorText(static_cast<unsigned long>(status)));
  }
}

// module_ stays null, which the destructor takes to mean that there is nothing to unregister or
// free.
CommandLibrary::CommandLibrary(Installed) : name_(platform::win32::Narrow(kCommandProgId)) {}

CommandLibrary::~CommandLibrary() {
  if (module_ == nullptr) {
    ::CoFreeUnusedLibraries();
    return;
  }
  // Unregistering has to happen while the DLL is still loaded, since its code runs here; the
  // module is therefore freed last. A DLL without this entry point is simply freed.
  if (RegistrationEntry unregistration = EntryPoint(module_, "KELUnregisterServer")) {
    unregistration();
  }
  ::CoFreeUnusedLibraries();
  ::FreeLibrary(module_);
}

platform::win32::ComRef<IDispatch> CommandLibrary::CreateCommand() {
  CLSID clsid{};
  HRESULT status = ::CLSIDFromProgID(kCommandProgId, &clsid);
  platform::win32::ComRef<IDispatch> command;
  if (SUCCEEDED(status)) {
    // Reached only once the ProgID has resolved; status carries the failure of either step into
    // the one check below.
    status = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(command.Put()));
  }
  if (FAILED(status)) {
    throw std::runtime_error("cannot create " + platform::win32::Narrow(kCommandProgId) + ": " +
                             platform::win32::SystemErrorText(static_cast<unsigned long>(status)));
  }
  return command;
}

HRESULT InitializeCommand(IDispatch* command, IDispatch* basic_cmd) {
  wchar_t name[] = L"Command_Initialize";
  LPOLESTR names[] = {name};
  DISPID id = DISPID_UNKNOWN;
  // A command without this method is reported through the status, and Invoke is not reached.
  HRESULT status = command->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(status)) return status;
  // Passing by reference needs the address of a pointer variable. This local copy lives until
  // Invoke returns, and a command that assigns to it leaves the caller's pointer unchanged.
  IDispatch* given = basic_cmd;
  VARIANT argument;
  argument.vt = VT_BYREF | VT_DISPATCH;
  argument.ppdispVal = &given;
  DISPPARAMS params{&argument, nullptr, 1, 0};
  return command->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                         nullptr, nullptr);
}

}  // namespace windows::test_host
