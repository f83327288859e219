// SPDX-License-Identifier: Apache-2.0
// Where a drawing position lies on the replay's screen.
#include "apps/replay/screen_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

// Halves move away from zero on both sides: 10.5 gives 11 and -2.5 gives -3, while -0.4 rounds to
// 0.
TEST(ScreenPoint, RoundsHalvesAwayFromZeroAndClampsToTheScreensRange) {
  struct Case {
    double x, y;
    std::int32_t px, py;
  };
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Positions beyond the 32-bit range stop at its ends, infinity included, because converting such
  // a double directly to an integer is undefined in C++. NaN has no nearest end and gives 0.
  const Case cases[] = {
      {10.4, 10.5, 10, 11},
      {-2.5, -0.4, -3, 0},
      {1e12, -1e12, kMax, kMin},
      {std::nan(""), std::numeric_limits<double>::infinity(), 0, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    platform::PixelPoint point = ScreenPointOf(c.x, c.y);
    EXPECT_EQ(point.x, c.px);
    EXPECT_EQ(point.y, c.py);
  }
}

}  // namespace
}  // namespace tsqhost
