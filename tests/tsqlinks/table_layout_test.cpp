// SPDX-License-Identifier: Apache-2.0
// The table of tsqlinks on a terminal: widths in columns, long texts cut in
// the middle, narrowed columns, and one block per row when narrow.
#include "apps/tsqlinks/table_layout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tsqlinks {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TableLayout, WidthsAreTerminalColumns) {
  struct Case {
    const char* text;
    std::size_t columns;
  } cases[] = {
      {"plan.tsq", 8},
      {"caf\xC3\xA9", 4},
      {"e\xCC\x81", 1},                     // a combining accent takes none
      {"\xE5\x9B\xB3\xE9\x9D\xA2.tsq", 8},  // two wide characters take two each
      {"\xEF\xBC\xA1", 2},                  // a fullwidth letter
      {"\xF0\x9F\x93\x90", 2},              // an emoji
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DisplayWidth(c.text), c.columns);
  }
}

TEST(TableLayout, ALongTextLosesItsMiddleAndKeepsBothEnds) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* cut;
  } cases[] = {
      {"/srv/drawings/site/block-a.tsq", 40, "/srv/drawings/site/block-a.tsq"},
      {"/srv/drawings/site/block-a.tsq", 30, "/srv/drawings/site/block-a.tsq"},
      {"/srv/drawings/site/block-a.tsq", 15, "/srv/dr\xE2\x80\xA6k-a.tsq"},
      {"/srv/drawings/site/block-a.tsq", 2, "/\xE2\x80\xA6"},
      {"/srv/drawings/site/block-a.tsq", 1, "\xE2\x80\xA6"},
      // A wide character that would pass its half is left out: 9 columns.
      {"\xE5\x9B\xB3\xE9\x9D\xA2\xE5\x9B\xB3\xE9\x9D\xA2\xE5\x9B\xB3\xE9\x9D\xA2", 10,
       "\xE5\x9B\xB3\xE9\x9D\xA2\xE2\x80\xA6\xE5\x9B\xB3\xE9\x9D\xA2"},
      // Never inside a sequence.
      {"caf\xC3\xA9-caf\xC3\xA9-caf\xC3\xA9", 8,
       "caf\xC3\xA9\xE2\x80\xA6"
       "af\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    const std::string cut = CutMiddle(c.text, c.width);
    EXPECT_EQ(cut, c.cut);
    EXPECT_LE(DisplayWidth(cut), c.width);
  }
}

TEST(TableLayout, EveryLineFitsAndColumnsStayAligned) {
  const std::vector<std::string> titles = {"DRAWING", "KIND", "TARGET"};
  const std::vector<std::vector<std::string>> rows = {
      {"plans/site.tsq", "drawing", "file:///srv/drawings/site/archive/2019/block-a.tsq"},
      {"plans/annex.tsq", "web", "http://www.example.com/permits/house/ground-floor"},
  };
  struct Case {
    std::size_t width;
    bool blocks;
  } cases[] = {{0, false},  {200, false}, {76, false}, {60, false},
               {35, false}, {34, true},   {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const std::vector<std::string> lines = LinesOf(LayOutTable(titles, rows, c.width));
    if (c.width > 0) {
      for (const std::string& line : lines) EXPECT_LE(DisplayWidth(line), c.width) << line;
    }
    if (c.blocks) {
      // A block per row, a blank line between them.
      ASSERT_EQ(lines.size(), 7u);
      EXPECT_EQ(lines[1], "KIND     drawing");
      EXPECT_EQ(lines[3], "");
      EXPECT_TRUE(lines[2].starts_with("TARGET   file:")) << lines[2];
      EXPECT_TRUE(lines[2].ends_with("a.tsq")) << lines[2];
      // What fits beside the titles stays whole.
      EXPECT_EQ(lines[4] == "DRAWING  plans/annex.tsq", c.width >= 9 + 15);
      continue;
    }
    ASSERT_EQ(lines.size(), 3u);
    // The column a text starts at in `line`.
    auto column = [](const std::string& line, const char* text) {
      const std::size_t at = line.find(text);
      return at == std::string::npos ? at : DisplayWidth(line.substr(0, at));
    };
    // The narrow column keeps its width; the wide ones are cut.
    EXPECT_EQ(column(lines[0], "KIND"), column(lines[1], "drawing"));
    EXPECT_EQ(column(lines[1], "drawing"), column(lines[2], "web"));
    EXPECT_EQ(column(lines[0], "TARGET"), column(lines[1], "file:"));
    // The natural table is 76 columns wide.
    const bool cut = c.width > 0 && c.width < 76;
    EXPECT_EQ(lines[1].find("\xE2\x80\xA6") != std::string::npos, cut);
    EXPECT_EQ(DisplayWidth(lines[1]), cut ? c.width : 76);
  }
}

}  // namespace
}  // namespace tsqlinks
