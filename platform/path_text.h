// SPDX-License-Identifier: Apache-2.0
#pragma once
// Paths of the file system to and from UTF-8, the text the programs keep
// every path in. A POSIX path is bytes, kept as they are; a Windows path
// is UTF-16, which a path made from narrow text would read in the ANSI code
// page (losing every character outside it), so there the conversion goes
// through UTF-16. Every path made from text, and every text made from a
// path, goes through these.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// `text` (UTF-8) as a path. On Windows a byte that is no part of valid
// UTF-8 becomes U+FFFD.
std::filesystem::path PathFromUtf8(std::string_view text);

// `path` as UTF-8, with the system's separators. On Windows an unpaired
// surrogate becomes U+FFFD.
std::string Utf8FromPath(const std::filesystem::path& path);

// `path` as UTF-8 with "/" between its parts (Windows' "\" turned).
std::string GenericUtf8FromPath(const std::filesystem::path& path);

}  // namespace platform
