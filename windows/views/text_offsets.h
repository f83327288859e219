// SPDX-License-Identifier: Apache-2.0
#pragma once
// Offsets in a text as the models count them (UTF-8 bytes) and as Win32
// controls count them (UTF-16 units).
#include <cstddef>
#include <string_view>

namespace windows::views {

// The UTF-16 offset of the UTF-8 offset `bytes` in `utf8`: the units of the
// characters that begin before it. An offset past the end counts the whole
// text; one inside a character counts that character.
std::size_t Utf16Offset(std::string_view utf8, std::size_t bytes);

// The UTF-8 offset of the UTF-16 offset `units` in `utf16`: the bytes of
// the characters that begin before it (an unpaired surrogate counts as the
// three bytes of U+FFFD, as the text's conversion makes it). An offset past
// the end counts the whole text; one between the halves of a pair counts
// the whole character.
std::size_t Utf8Offset(std::wstring_view utf16, std::size_t units);

}  // namespace windows::views
