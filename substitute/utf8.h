// SPDX-License-Identifier: Apache-2.0
#pragma once
// UTF-8 as drawing files hold it: overlong forms, UTF-16 surrogates and code
// points above U+10FFFF are invalid.
#include <cstddef>
#include <string_view>

namespace substitute {

// The length (1 to 4) of the UTF-8 sequence that starts at `text[at]`, or 0
// when no valid one starts there; `bad` then receives the offset of the
// byte that makes it invalid (the last byte of `text` when it ends inside
// the sequence).
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, std::size_t& bad) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    bad = at;
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) {
      bad = text.size() - 1;
      return 0;
    }
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xbf)) {
      bad = at + i;
      return 0;
    }
  }
  return length;
}

}  // namespace substitute
