// SPDX-License-Identifier: Apache-2.0
#include "platform/path_text.h"

namespace platform {

// Passes path text through unconverted, since POSIX paths are plain bytes; nothing here checks
// that they are valid UTF-8.
std::filesystem::path PathFromUtf8(std::string_view text) { return std::filesystem::path(text); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.native(); }

std::string GenericUtf8FromPath(const std::filesystem::path& path) { return path.generic_string(); }

}  // namespace platform
