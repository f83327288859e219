// SPDX-License-Identifier: Apache-2.0
// The text rules under the link vocabulary: ASCII lower-casing and cuts
// that never split a UTF-8 sequence.
#include "links/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

TEST(LinkText, OnlyAsciiLettersAreLowerCased) {
  EXPECT_EQ(links::AsciiLower("Plan.TSQ"), "plan.tsq");
  // The four signs stand right beside the letter ranges: "@" (0x40) before "A", "[" (0x5B) after
  // "Z", "`" (0x60) before "a" and "{" (0x7B) after "z". A range check that is off by one would
  // change one of them.
  EXPECT_EQ(links::AsciiLower("@[`{AZaz09"), "@[`{azaz09");
  // "Ü" and "É" stay as they are, byte for byte.
  EXPECT_EQ(links::AsciiLower("\xC3\x9C\xC3\x89X"), "\xC3\x9C\xC3\x89x");
  // Both strings are built with their length, since a plain literal would end at the NUL and the
  // letter after it would go untested.
  EXPECT_EQ(links::AsciiLower(std::string("A\0B", 3)), std::string("a\0b", 3));
  EXPECT_EQ(links::AsciiLower(""), "");
}

TEST(LinkText, ACutStepsBackToTheStartOfASequence) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string cut;
  };
  const std::string euro = "\xE2\x82\xAC";
  // The euro sign takes three bytes, so "ab" with it is 5 bytes long. At limit 5 the cut falls
  // right after the sign and keeps it; at limit 4 it falls inside and steps back to byte 2. The
  // 4-byte sequence at the start steps back to 0 and leaves nothing.
  const Case cases[] = {
      {"shorter than the limit", "abc", 5, "abc"},
      {"exactly the limit", "abc", 3, "abc"},
      {"ASCII over the limit", "abcdef", 4, "abcd"},
      {"a sequence ending at the limit stays", "ab" + euro + "c", 5, "ab" + euro},
      {"a sequence straddling the limit goes", "ab" + euro, 4, "ab"},
      {"a 4-byte sequence at the start", "\xF0\x9F\x94\x97x", 3, ""},
      {"limit 0", "abc", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(links::CutUtf8(c.text, c.limit), c.cut);
  }
}

TEST(LinkText, DroppingCharactersCountsCodePoints) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t count;
    std::string rest;
  };
  // Two two-byte characters are 4 bytes, so dropping 2 leaves "x". In the stray case "a" with its
  // two stray bytes is the first character and "b" the second, which leaves "c". That literal is
  // in two pieces because "\x80bc" would be read as one hexadecimal escape.
  const Case cases[] = {
      {"ASCII", "file:///a", 7, "/a"},
      {"two-byte characters", "\xC3\xA4\xC3\xB6x", 2, "x"},
      {"more than it has", "ab", 7, ""},
      {"none dropped", "ab", 0, "ab"},
      // A stray continuation byte belongs to the character before it.
      {"stray continuation byte",
       "a\x80\x80"
       "bc",
       2, "c"},
      {"empty", "", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(links::WithoutFirstCharacters(c.text, c.count), c.rest);
  }
}

TEST(LinkText, TheFirstControlCharacterIsFoundByCharacter) {
  struct Case {
    const char* name;
    std::string text;
    // The position counts from 1 and in characters, not bytes: the escape after two two-byte
    // letters is at 3, though four bytes stand before it.
    std::optional<std::pair<char32_t, std::size_t>> found;  // code, position
  };
  const Case cases[] = {
      {"none", "http://www.example.com/a b?c=%00", std::nullopt},
      {"NUL", std::string("http://x/\0; touch pwned", 23), std::pair<char32_t, std::size_t>{0, 10}},
      {"newline", "a\nb", std::pair<char32_t, std::size_t>{0x0A, 2}},
      {"escape after two-byte letters", "\xC3\xA4\xC3\xB6\x1B[2J",
       std::pair<char32_t, std::size_t>{0x1B, 3}},
      {"unit separator, the last C0 control", "a\x1F", std::pair<char32_t, std::size_t>{0x1F, 2}},
      {"DEL", "\x7F", std::pair<char32_t, std::size_t>{0x7F, 1}},
      {"a C1 control (CSI)",
       "x\xC2\x9B"
       "2J",
       std::pair<char32_t, std::size_t>{0x9B, 2}},
      {"the letters just past the C1 controls", "\xC2\xA0\xC2\xA9 ~", std::nullopt},
      {"a lone C2 at the end", "a\xC2", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = links::FirstControlCharacter(c.text);
    // ASSERT ends the test here on a mismatch, so neither optional is read below while it is
    // empty.
    ASSERT_EQ(found.has_value(), c.found.has_value());
    if (!found) continue;
    EXPECT_EQ(found->code, c.found->first);
    EXPECT_EQ(found->position, c.found->second);
  }
  EXPECT_EQ(links::CodePointName(0), "U+0000");
  EXPECT_EQ(links::CodePointName(0x9B), "U+009B");
}

// What reaches a terminal or a line of a transcript: no control character
// and no byte outside UTF-8 gets through as it is; every other character
// does, Japanese and combining marks included.
TEST(LinkText, EscapedShowsEveryControlCharacterAndNoOtherAsAnEscape) {
  struct Case {
    std::string text;
    // ASCII characters that get a backslash besides the control characters. With none given, the
    // backslashes of a Windows path stay single; with the quote and the backslash given, both are
    // escaped.
    const char* escaped_too;
    std::string shown;
  } cases[] = {
      {"plain C:\\Drawings\\a.tsq", "", "plain C:\\Drawings\\a.tsq"},
      {"two\nlines\tand\rreturn", "", "two\\nlines\\tand\\rreturn"},
      {"\x1b[2J\x1b]0;title\x07", "", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("nul\0cut", 7), "", "nul\\x00cut"},
      {"del\x7f", "", "del\\x7f"},
      {"csi \xC2\x9B"
       "31m and nel \xC2\x85",
       "", "csi \\u009b31m and nel \\u0085"},
      {"\xE5\x9B\xB3\xE9\x9D\xA2 caf\xC3\xA9 e\xCC\x81 \xF0\x9F\x93\x90", "",
       "\xE5\x9B\xB3\xE9\x9D\xA2 caf\xC3\xA9 e\xCC\x81 \xF0\x9F\x93\x90"},
      {"stray \x9B, cut \xE5\x9B, overlong \xC0\xAF, surrogate \xED\xA0\x80, past \xF4\x90\x80\x80",
       "",
       "stray \\x9b, cut \\xe5\\x9b, overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80, past "
       "\\xf4\\x90\\x80\\x80"},
      {"at the end \xF0\x9F\x93", "", "at the end \\xf0\\x9f\\x93"},
      {"say \"hi\" \\ now\n", "\"\\", "say \\\"hi\\\" \\\\ now\\n"},
      {"", "\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(links::Escaped(c.text, c.escaped_too), c.shown);
  }
}

TEST(LinkText, Utf8CharacterAtDecodesOneCharacterOrOneBadByte) {
  struct Case {
    const char* text;
    char32_t code;
    // A bad byte has size 1, so a caller that advances by the size passes that one byte and tries
    // again at the next.
    std::size_t size;
    bool valid;
  } cases[] = {
      {"A", U'A', 1, true},
      {"\xC3\xA9", U'\u00E9', 2, true},
      {"\xE5\x9B\xB3", U'\u56F3', 3, true},
      {"\xF0\x9F\x93\x90", U'\U0001F4D0', 4, true},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {"\xC1\xBF", 0, 1, false},      // overlong
      {"\xE0\x80\xAF", 0, 1, false},  // overlong
      {"\xED\xBF\xBF", 0, 1, false},  // a surrogate
      {"\xC3(", 0, 1, false},         // no continuation
      {"\x80", 0, 1, false},          // a continuation without a lead
      {"\xFF", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const links::Utf8Character character = links::Utf8CharacterAt(c.text, 0);
    EXPECT_EQ(character.valid, c.valid);
    EXPECT_EQ(character.size, c.size);
    // The rows of bad bytes hold code 0 only as a filler, so their code is not compared.
    if (c.valid) {
      EXPECT_EQ(character.code, c.code);
    }
  }
}

}  // namespace
