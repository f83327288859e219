// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/text_format.h"

#include <charconv>
#include <system_error>

#include "links/text.h"

namespace replay {

// Gives numbers and texts the unambiguous forms used in output lines.
std::string FormatNumber(double value) {
  if (value == 0.0) return "0";  // also for -0
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "?";
  // to_chars writes no terminating NUL, so the end pointer sets the length.
  return std::string(buffer, end);
}

std::string Quoted(const std::string& text) { return "\"" + links::Escaped(text, "\"\\") + "\""; }

}  // namespace replay
