// SPDX-License-Identifier: Apache-2.0
#include "windows/services/module_folder.h"

#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace platform::win32 {

std::wstring PathOfModule(void* module) {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = ::GetModuleFileNameW(static_cast<HMODULE>(module), path.data(),
                                              static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that fills the buffer may have been cut: ask again with more.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string FolderOfModule(void* module) {
  const std::wstring path = PathOfModule(module);
  const std::size_t separator = path.find_last_of(L"\\/");
  return Narrow(separator == std::wstring::npos ? std::wstring_view{}
                                                : std::wstring_view(path).substr(0, separator));
}

}  // namespace platform::win32
