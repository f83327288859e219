/*
 * Checks the transcript's text helpers by exact comparison of fixed inputs and results, with no
 * state shared between the calls.
 */
#include "apps/replay/text_format.h"

#include <gtest/gtest.h>

namespace tsqhost {
namespace {

// The base must match whole folder names: "/work/repo" is no parent of "/work/repository". A ".."
// is resolved before the base is removed.
TEST(DisplayPath, InsideTheBaseRelativeOtherwiseAsGiven) {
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
  // Negative zero loses its sign but still compares equal when read back.
  EXPECT_EQ(FormatNumber(-0.0), "0");
  EXPECT_EQ(FormatNumber(0.1), "0.1");
  EXPECT_EQ(FormatNumber(1e21), "1e+21");
}

TEST(Quoted, KeepsEveryTextOnOneLine) {
  EXPECT_EQ(Quoted(""), "\"\"");
  EXPECT_EQ(Quoted("say \"hi\" \\ now"), "\"say \\\"hi\\\" \\\\ now\"");
  // Each control character becomes a two-character escape.
  EXPECT_EQ(Quoted("two\nlines\tand\rtab"), "\"two\\nlines\\tand\\rtab\"");
}

}  // namespace
}  // namespace tsqhost
