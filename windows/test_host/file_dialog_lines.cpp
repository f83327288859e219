// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/file_dialog_lines.h"

#include <cstddef>

namespace windows::test_host {

// Builds the request a file dialog's window shows and masks the patterns of a filter string, so
// that both filters take the same "name|?" form.
platform::OpenFileRequest ShownRequest(const windows::views::driver::FileDialogState& state) {
  platform::OpenFileRequest shown;
  shown.title = state.title;
  for (const std::string& name : state.file_types) {
    shown.filter += (shown.filter.empty() ? "" : "|") + name + "|?";
  }
  shown.initial_file = state.file_name;
  shown.flags = state.offers_read_only ? 0 : kFileDialogFlagsShown;
  return shown;
}

// Parts alternate between name and patterns: "Text|*.txt|All|*.*" becomes "Text|?|All|?".
std::string FilterAsShown(const std::string& filter) {
  std::string shown;
  std::size_t part = 0;
  std::size_t start = 0;
  // Reaching size() itself keeps an empty last part, so "A|" becomes "A|?".
  while (start <= filter.size()) {
    std::size_t end = filter.find('|', start);
    if (end == std::string::npos) end = filter.size();
    if (part > 0) shown += '|';
    shown += part % 2 == 0 ? filter.substr(start, end - start) : "?";
    ++part;
    start = end + 1;
  }
  return shown;
}

}  // namespace windows::test_host
