// SPDX-License-Identifier: Apache-2.0
#include "windows/services/command_line.h"

#include <stdexcept>

namespace platform::win32 {

std::wstring QuotedArgument(std::wstring_view argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      quoted.append(2 * backslashes + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

std::wstring CommandLine(std::wstring_view program, const std::vector<std::wstring>& arguments) {
  if (program.find(L'"') != std::wstring_view::npos) {
    throw std::invalid_argument("a program name holds a double quote");
  }
  std::wstring line = L"\"" + std::wstring(program) + L"\"";
  for (const std::wstring& argument : arguments) {
    line += L' ';
    line += QuotedArgument(argument);
  }
  return line;
}

}  // namespace platform::win32
