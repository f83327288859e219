// SPDX-License-Identifier: Apache-2.0
// Text offsets between the models' UTF-8 bytes and the controls' UTF-16
// units, across characters of one to four bytes.
#include "windows/views/text_offsets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using windows::views::Utf16Offset;
using windows::views::Utf8Offset;

TEST(TextOffsets, BytesAndUnitsCountTheSameCharacters) {
  // "a", "ü" (2 bytes), "例" (3 bytes), "😀" (4 bytes, a surrogate pair).
  const std::string utf8 = "a\xC3\xBC\xE4\xBE\x8B\xF0\x9F\x98\x80z";
  const std::wstring utf16 = L"a\u00FC\u4F8B\U0001F600z";
  struct Case {
    std::size_t bytes;
    std::size_t units;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{6, 3}, Case{10, 5}, Case{11, 6}}) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Utf16Offset(utf8, c.bytes), c.units);
    EXPECT_EQ(Utf8Offset(utf16, c.units), c.bytes);
  }
}

TEST(TextOffsets, AnOffsetInsideACharacterOrPastTheEndCountsWholeCharacters) {
  const std::string utf8 = "a\xE4\xBE\x8B";  // "a例"
  EXPECT_EQ(Utf16Offset(utf8, 2), 2u) << "inside the three bytes of one character";
  EXPECT_EQ(Utf16Offset(utf8, 99), 2u);
  const std::wstring pair = L"\U0001F600b";
  EXPECT_EQ(Utf8Offset(pair, 1), 4u) << "between the halves of a pair";
  EXPECT_EQ(Utf8Offset(pair, 99), 5u);
  // An unpaired surrogate becomes U+FFFD, three bytes; a stray byte one unit.
  EXPECT_EQ(Utf8Offset(std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x", 1), 3u);
  EXPECT_EQ(Utf16Offset("\xFFx", 1), 1u);
}

}  // namespace
