// SPDX-License-Identifier: Apache-2.0
#pragma once
// Text rules the link vocabulary rests on. Texts are UTF-8; the letters and
// separators of links are ASCII, whose bytes never occur inside a
// multi-byte sequence, so they are found and changed byte by byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace links {

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// `c` lower-cased when it is one of A-Z, else as it is.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// Whether `c` continues a UTF-8 sequence rather than starting a character.
constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `text` with the ASCII letters A-Z lower-cased; every other byte, so every
// byte of a multi-byte sequence, as it was.
std::string AsciiLower(std::string_view text);

// How many characters (code points) `text` holds.
std::size_t CountCharacters(std::string_view text);

// `text` cut to at most `limit` bytes, stepping back so that no UTF-8
// sequence is split.
std::string CutUtf8(std::string_view text, std::size_t limit);

// `text` without its first `count` characters (code points, so a sequence
// is never split); "" when it has no more.
std::string WithoutFirstCharacters(std::string_view text, std::size_t count);

// A control character found in a text: its code point and its 1-based
// position in characters.
struct ControlCharacter {
  char32_t code;
  std::size_t position;
};
// The first control character of `text`: a C0 control (U+0000 to U+001F,
// NUL included), DEL (U+007F) or a C1 control (U+0080 to U+009F, as the
// bytes C2 80 to C2 9F); none when it holds none.
std::optional<ControlCharacter> FirstControlCharacter(std::string_view text);

// A code point as "U+XXXX" (at least four hexadecimal digits).
std::string CodePointName(char32_t code);

// The character that begins at byte `at` of `text` (at < size): its code
// point and how many bytes it takes, or, when the bytes there are no valid
// UTF-8 (a stray continuation, a cut or overlong sequence, a surrogate),
// `valid` false and one byte.
struct Utf8Character {
  char32_t code = 0;
  std::size_t size = 1;
  bool valid = false;
};
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

// `text` as it can be shown on a terminal or written into a line of text
// without acting on either: a line feed, carriage return and tab as "\n",
// "\r" and "\t", every other control character as "\x1b" (C0 and DEL) or
// "\u009b" (C1), and a byte that is no part of valid UTF-8 as "\xff"; every
// other character as it is, but for those of `escaped_too` (ASCII), which
// get a backslash before them.
std::string Escaped(std::string_view text, std::string_view escaped_too = {});

}  // namespace links
