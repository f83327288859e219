// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

// Pins down the text helpers behind the transcript: how a path is shortened, a number written and
// a string quoted. Each test gives inputs with their exact results, so a change in one of these
// forms shows here apart from any session.
TEST(DisplayPath, InsideTheBaseRelativeOtherwiseAsGiven) {
  // A base matches whole folder names: /work/repository is not inside /work/repo, though its text
  // begins the same. A trailing slash on the base changes nothing, and ".." is resolved in the
  // shown path.
  struct Case {
    const char* path;
    const char* base;
    const char* shown;
  } cases[] = {
      {"/work/repo/examples/house.tsq", "/work/repo", "examples/house.tsq"},
      {"/work/repo/examples/house.tsq", "/work/repo/", "examples/house.tsq"},
      {"/work/repo/examples/../house.tsq", "/work/repo", "house.tsq"},
      {"/work/repository/house.tsq", "/work/repo", "/work/repository/house.tsq"},
      {"/tmp/house.tsq", "/work/repo", "/tmp/house.tsq"},
      {"", "/work/repo", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DisplayPath(c.path, c.base), c.shown);
  }
}

TEST(FormatNumber, ShortestFormThatReadsBack) {
  EXPECT_EQ(FormatNumber(10.0), "10");
  EXPECT_EQ(FormatNumber(72.5), "72.5");
  // Negative zero loses its sign, so a transcript does not tell it from zero.
  EXPECT_EQ(FormatNumber(-0.0), "0");
  EXPECT_EQ(FormatNumber(0.1), "0.1");
  EXPECT_EQ(FormatNumber(1e21), "1e+21");
}

TEST(Quoted, KeepsEveryTextOnOneLine) {
  EXPECT_EQ(Quoted(""), "\"\"");
  EXPECT_EQ(Quoted("say \"hi\" \\ now"), "\"say \\\"hi\\\" \\\\ now\"");
  EXPECT_EQ(Quoted("two\nlines\tand\rtab"), "\"two\\nlines\\tand\\rtab\"");
  // The length of 8 is needed because a string built from the bare literal would stop at the NUL
  // after "a".
  EXPECT_EQ(Quoted(std::string("a\0b\x1b[31m", 8)), "\"a\\x00b\\x1b[31m\"");
}

TEST(Quoted, WritesNoControlCharacterRaw) {
  struct Case {
    const char* name;
    std::string text;
    std::string quoted;
  };
  // C2 9B encodes U+009B, a control character, and is escaped; C2 A0 encodes U+00A0, just past
  // that range, and stays. The C1 literal is split because "\x9B31" would be read as one long hex
  // escape.
  const Case cases[] = {
      {"NUL", std::string("http://x/\0; touch pwned", 23), R"("http://x/\x00; touch pwned")"},
      {"an escape sequence", "\x1B[2J\x07", R"("\x1b[2J\x07")"},
      {"DEL", "a\x7F", R"("a\x7f")"},
      {"a C1 control",
       "\xC2\x9B"
       "31m",
       R"("\u009b31m")"},
      {"letters of two bytes stay", "\xC3\xA4\xC2\xA0", "\"\xC3\xA4\xC2\xA0\""},
      // A byte outside UTF-8 is shown as its value, so the transcript stays UTF-8.
      {"a lone C2 at the end", "a\xC2", R"("a\xc2")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quoted(c.text), c.quoted);
  }
}

}  // namespace
}  // namespace tsqhost
