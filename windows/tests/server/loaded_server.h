// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's DLL of this build, loaded by path as the host's add-in
// manager loads it to register it.
#include <string>

#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace tests::com {

inline const std::wstring kDll = platform::win32::Widen(TSQ_BINARY_DIR "/tsqHyperlinks412.dll");

class LoadedServer {
 public:
  explicit LoadedServer(const std::wstring& dll = kDll) : module_(::LoadLibraryW(dll.c_str())) {}
  ~LoadedServer() {
    if (module_) ::FreeLibrary(module_);
  }
  LoadedServer(const LoadedServer&) = delete;
  LoadedServer& operator=(const LoadedServer&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // Calls the entry point `entry` (KELRegisterServer, ...), which takes
  // nothing and gives an HRESULT; E_NOTIMPL when there is none.
  HRESULT Call(const char* entry) const {
    auto function = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(::GetProcAddress(module_, entry)));
    return function ? function() : E_NOTIMPL;
  }

 private:
  HMODULE module_;
};

}  // namespace tests::com
