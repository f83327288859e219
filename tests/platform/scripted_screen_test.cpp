// SPDX-License-Identifier: Apache-2.0
// The headless screen's text measurement, which sizes the tooltip in
// sessions without a display.
#include "platform/scripted/scripted_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScriptedScreen, MeasuresTextInFixedCellsOfCodePointsAndLines) {
  struct Case {
    const char* what;
    std::string text;
    double points;
    std::int32_t width_px, height_px;
  };
  // At 8 points a cell is 7 by 13 pixels and grows in proportion: 9 points give 21 * 9 / 8 =
  // 23.625, rounded to 24. The umlaut literal is split before its "e" because the compiler would
  // otherwise read that letter as a further hex digit of \x9F.
  const Case cases[] = {
      {"one line", "site", 8, 4 * 7, 13},
      {"an empty text is one empty line", "", 8, 0, 13},
      {"code points, not bytes",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       8, 7 * 7, 13},
      {"the longest line counts", "ab\r\nlonger\nc", 8, 6 * 7, 3 * 13},
      {"a lone CR breaks the line", "abc\rd", 8, 3 * 7, 2 * 13},
      {"a break at the end starts an empty line", "abc\r\n", 8, 3 * 7, 2 * 13},
      {"a larger size scales the cell", "abc", 16, 3 * 14, 26},
      {"sizes round to whole pixels", "abc", 9, 24, 15},  // 23.625 and 14.625
      {"no size measures as 8 points", "abc", 0, 3 * 7, 13},
  };
  platform::scripted::ScriptedScreen screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::TwipSize size = screen.MeasureText("Any Face", c.points, c.text);
    // A pixel is 15 twips, and rounding comes first: the 9 point text is 24 * 15 = 360 twips wide,
    // not 354.375.
    EXPECT_EQ(size.width, c.width_px * 15);
    EXPECT_EQ(size.height, c.height_px * 15);
  }
}

}  // namespace
