// SPDX-License-Identifier: Apache-2.0
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "services/terminal_width.h"

namespace platform::services {

std::optional<std::size_t> StandardOutputWidth() {
  if (::isatty(STDOUT_FILENO) == 0) return std::nullopt;
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* columns = std::getenv("COLUMNS")) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(columns, &end, 10);
    // The whole string must be a number from 1 to 99999: "120" is taken, "80x" and "" fall through
    // to 80, and "-5" wraps to a huge value that the upper bound rejects.
    if (end != columns && *end == '\0' && value > 0 && value < 100000) return value;
  }
  return 80;
}

}  // namespace platform::services
