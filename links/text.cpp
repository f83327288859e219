// SPDX-License-Identifier: Apache-2.0
#include "links/text.h"

#include <cstdint>
#include <cstdio>

namespace links {

namespace {

// Handles link texts as UTF-8, character by character. The counting and cutting functions only
// tell continuation bytes from the others and do not validate, while Utf8CharacterAt decodes
// strictly and Escaped is built on it. None of them keeps state, and malformed bytes yield a
// result rather than an error.
constexpr char kHexDigits[] = "0123456789abcdef";

// Writes exactly `digits` digits, highest first: 0x1B with 2 gives "1b". Higher bits of the value
// are dropped.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += kHexDigits[(value >> shift) & 0xF];
}

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if (!IsUtf8Continuation(c)) ++count;
  }
  return count;
}

std::string CutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[limit] exists here, since the text is longer than the limit. For the bytes 61 C3 A9 and a
  // limit of 2, text[2] is a continuation, so the cut moves back to 1 and leaves "a".
  std::size_t end = limit;
  while (end > 0 && IsUtf8Continuation(text[end])) --end;
  return std::string(text.substr(0, end));
}

std::string WithoutFirstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t dropped = 0; dropped < count && at < text.size(); ++dropped) {
    ++at;
    while (at < text.size() && IsUtf8Continuation(text[at])) ++at;
  }
  return std::string(text.substr(at));
}

std::optional<ControlCharacter> FirstControlCharacter(std::string_view text) {
  std::size_t position = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Continuation bytes do not advance the position, which thus counts characters as
    // CountCharacters does.
    if (IsUtf8Continuation(text[at])) continue;
    ++position;
    if (byte < 0x20 || byte == 0x7F) return ControlCharacter{byte, position};
    // After C2 the second byte equals the code point: C2 85 is U+0085, while C2 A0 lies past the
    // range and is passed over.
    if (byte == 0xC2 && at + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[at + 1]);
      if (next >= 0x80 && next <= 0x9F) return ControlCharacter{next, position};
    }
  }
  return std::nullopt;
}

std::string CodePointName(char32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t size = 0;
  char32_t code = 0;
  // The range the second byte must lie in, which rules out overlong forms,
  // surrogates and code points past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text is invalid, and this test also keeps the reads below
  // within bounds.
  if (text.size() - at < size) return {};
  for (std::size_t i = 1; i < size; ++i) {
    const unsigned char next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {};
    // E2 82 AC builds up as 0x02, 0x82, 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  return {code, size, true};
}

std::string Escaped(std::string_view text, std::string_view escaped_too) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, at);
    const char32_t code = character.code;
    if (!character.valid) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(text[at]), 2);
    } else if (code == '\n') {
      out += "\\n";
    } else if (code == '\r') {
      out += "\\r";
    } else if (code == '\t') {
      out += "\\t";
    } else if (code < 0x20 || code == 0x7F) {
      out += "\\x";
      AppendHex(out, code, 2);
    } else if (code >= 0x80 && code <= 0x9F) {
      out += "\\u";
      AppendHex(out, code, 4);
    } else {
      // The ASCII test comes first, because the cast to char would turn a larger code into an
      // unrelated byte.
      if (code < 0x80 && escaped_too.find(static_cast<char>(code)) != std::string_view::npos) {
        out += '\\';
      }
      out.append(text.substr(at, character.size));
    }
    // The size is 1 for an invalid byte too, so each pass moves the loop on.
    at += character.size;
  }
  return out;
}

}  // namespace links
