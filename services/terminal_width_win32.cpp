// SPDX-License-Identifier: Apache-2.0
#include "services/terminal_width.h"
#include "windows/services/windows_header.h"

namespace platform::services {

std::optional<std::size_t> StandardOutputWidth() {
  // Fails for a file or a pipe: no console behind the handle.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
  const long columns = static_cast<long>(info.srWindow.Right) - info.srWindow.Left + 1;
  return columns > 0 ? static_cast<std::size_t>(columns) : 80;
}

}  // namespace platform::services
