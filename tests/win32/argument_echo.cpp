// A program for the process tests: writes the arguments the C runtime gave
// it, one per line (UTF-8, each line's length first), to the file named by
// TSQ_ARGUMENT_ECHO_FILE. It writes a temporary file and renames it, so a
// reader never sees half of it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/wide_text.h"

int wmain(int argc, wchar_t** argv) {
  const wchar_t* target = _wgetenv(L"TSQ_ARGUMENT_ECHO_FILE");
  if (!target) return 2;
  std::string text;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = platform::win32::Narrow(argv[i]);
    text += std::to_string(argument.size()) + ":" + argument + "\n";
  }
  const std::wstring temporary = std::wstring(target) + L".part";
  FILE* out = _wfopen(temporary.c_str(), L"wb");
  if (!out) return 3;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  return ::MoveFileExW(temporary.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
