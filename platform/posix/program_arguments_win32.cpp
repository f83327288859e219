// The Windows sibling of program_arguments_posix.cpp: the arguments come
// from the UTF-16 command line, split by the system's rules.
#include "platform/posix/program_arguments.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"
// (after windows_header.h)
#include <shellapi.h>

namespace platform::posix {

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win32::Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace platform::posix
