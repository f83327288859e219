// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a link target is: a drawing link ("file://" and a drawing's path), a
// symbol link ("file://" and a symbol file's path), or anything else, which
// goes to the desktop's web browser.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace links {

inline constexpr std::string_view kWebScheme = "http://";
inline constexpr std::string_view kFileScheme = "file://";
inline constexpr std::string_view kSchemeEnd = "://";
inline constexpr std::string_view kDrawingExtension = ".tsq";
inline constexpr std::string_view kSymbolExtension = ".sym";
// The path of a drawing or symbol link follows its first this many
// characters, whatever they are: the length of "file://".
inline constexpr std::size_t kSchemeLength = 7;

// Whether `target` is a drawing link: its lower-cased text holds ".tsq",
// first found after its first character.
bool IsDrawingLink(std::string_view target);

// Whether `target` is a symbol link: it holds ".sym" in its own case, first
// found after its first character.
bool IsSymbolLink(std::string_view target);

// The path of a drawing or symbol link: the target without its first
// kSchemeLength characters; "" when it has no more.
std::string PathOfFileLink(std::string_view target);

// Where a drawing link leads when it is followed: the path of the link
// (PathOfFileLink) up to its first "!", and the sheet name after it; no
// sheet when the path holds no "!".
struct DrawingPlace {
  std::string path;
  std::optional<std::string> sheet;
};
DrawingPlace PlaceOfDrawingLink(std::string_view target);

// A typed link completed: one that names neither "http://" nor "file://"
// anywhere is taken for a file and gets "file://" in front.
std::string CompleteScheme(const std::string& link);

}  // namespace links
