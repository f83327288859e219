// SPDX-License-Identifier: Apache-2.0
#pragma once
// The file and the folder a program or DLL was loaded from.
#include <string>

namespace platform::win32 {

// The full path of the module `module` (an HMODULE; null for the program
// itself), from GetModuleFileNameW, however long; empty when Windows gives
// none.
std::wstring PathOfModule(void* module);

// The folder of that path (UTF-8, with Windows' separators, no trailing
// one).
std::string FolderOfModule(void* module);

}  // namespace platform::win32
