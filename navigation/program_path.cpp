// SPDX-License-Identifier: Apache-2.0
#include "navigation/program_path.h"

#include <string_view>

#include "links/text.h"

namespace navigation {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string ProgramFromCommand(const std::string& command) {
  if (command.size() > kMaxRegisteredCommand) return {};

  // ASCII only: the letters that matter here (".exe", drive letters, folder
  // names of the Windows registry) are ASCII, and UTF-8 sequences stay whole.
  std::string lower = links::AsciiLower(command);
  if (auto exe = lower.find(".exe"); exe != std::string::npos) {
    std::string program = lower.substr(0, exe + 4);
    if (!program.empty() && program.front() == '"') program.erase(0, 1);
    return program;
  }

  std::string_view rest(command);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    return std::string(rest.substr(0, rest.find('"')));
  }
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  return std::string(rest.substr(0, end));
}

}  // namespace navigation
