// SPDX-License-Identifier: Apache-2.0
// A program for the process tests and the Windows replays: writes the
// arguments the C runtime gave it, one per line (UTF-8, each line's length
// first), to the file named by TSQ_ARGUMENT_ECHO_FILE; and, when
// TSQ_STARTED_RECORD_FOLDER names a folder, its own path and then its
// arguments in the same form to PID.txt in that folder (its process id),
// which is how the Windows test host learns what the command started. It
// writes a temporary file and renames it, so a reader never sees half of
// one.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "windows/services/wide_text.h"

namespace {

std::string Entry(const std::wstring& text) {
  const std::string utf8 = platform::win32::Narrow(text);
  return std::to_string(utf8.size()) + ":" + utf8 + "\n";
}

bool WriteWhole(const std::wstring& target, const std::string& text) {
  const std::wstring temporary = target + L".part";
  FILE* out = _wfopen(temporary.c_str(), L"wb");
  if (!out) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) return false;
  return ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::string arguments;
  for (int i = 1; i < argc; ++i) arguments += Entry(argv[i]);
  const wchar_t* echo = _wgetenv(L"TSQ_ARGUMENT_ECHO_FILE");
  const wchar_t* records = _wgetenv(L"TSQ_STARTED_RECORD_FOLDER");
  if (!echo && !records) return 2;
  if (echo && !WriteWhole(echo, arguments)) return 3;
  if (records) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring record =
        std::wstring(records) + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    if (!WriteWhole(record, Entry(self) + arguments)) return 4;
  }
  return 0;
}
