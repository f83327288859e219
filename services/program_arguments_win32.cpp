// SPDX-License-Identifier: Apache-2.0
// The Windows sibling of program_arguments_posix.cpp: the arguments come
// from the UTF-16 command line, split by the system's rules.
#include "services/program_arguments.h"
#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"
// (after windows_header.h)
#include <shellapi.h>

namespace platform::services {

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(platform::win32::Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace platform::services
