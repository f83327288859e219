// SPDX-License-Identifier: Apache-2.0
#include "windows/views/text_offsets.h"

#include <cstdint>

namespace windows::views {

namespace {

// The length of the UTF-8 sequence that `lead` begins; 1 for a byte that
// begins none (it becomes one replacement character).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf16Offset(std::string_view utf8, std::size_t bytes) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < utf8.size() && at < bytes) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t length = SequenceLength(lead);
    // A sequence cut short is one replacement character, as the text's
    // conversion makes it.
    std::size_t seen = 1;
    while (seen < length && at + seen < utf8.size() &&
           IsContinuation(static_cast<unsigned char>(utf8[at + seen]))) {
      ++seen;
    }
    if (seen < length) length = 1;
    units += length == 4 ? 2 : 1;
    at += length;
  }
  return units;
}

std::size_t Utf8Offset(std::wstring_view utf16, std::size_t units) {
  std::size_t bytes = 0;
  std::size_t at = 0;
  while (at < utf16.size() && at < units) {
    const auto unit = static_cast<std::uint32_t>(utf16[at]);
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
        utf16[at + 1] <= 0xDFFF) {
      bytes += 4;
      at += 2;
      continue;
    }
    bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    ++at;
  }
  return bytes;
}

}  // namespace windows::views
