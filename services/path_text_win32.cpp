// SPDX-License-Identifier: Apache-2.0
// The Windows sibling of path_text_posix.cpp: a path's text goes through
// UTF-16, the system's own names.
#include "platform/path_text.h"
#include "windows/services/wide_text.h"

namespace platform {

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(platform::win32::Widen(text));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  return platform::win32::Narrow(path.native());
}

std::string GenericUtf8FromPath(const std::filesystem::path& path) {
  return platform::win32::Narrow(path.generic_wstring());
}

}  // namespace platform
