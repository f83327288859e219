#pragma once
// Text rules the link vocabulary rests on. Texts are UTF-8; the letters and
// separators of links are ASCII, whose bytes never occur inside a
// multi-byte sequence, so they are found and changed byte by byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace links {

// `text` with the ASCII letters A-Z lower-cased; every other byte, so every
// byte of a multi-byte sequence, as it was.
std::string AsciiLower(std::string_view text);

// `text` cut to at most `limit` bytes, stepping back so that no UTF-8
// sequence is split.
std::string CutUtf8(std::string_view text, std::size_t limit);

// `text` without its first `count` characters (code points, so a sequence
// is never split); "" when it has no more.
std::string WithoutFirstCharacters(std::string_view text, std::size_t count);

}  // namespace links
