// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/screen_point.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace replay {

namespace {

// Converts a drawing position to a whole screen pixel, handling x and y alike and independently,
// so (2.5, -2.5) gives (3, -3).
std::int32_t ScreenCoordinate(double value) {
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  double rounded = std::round(value);
  // The limits are tested before the cast, which is undefined for a double that int32 cannot hold.
  if (rounded <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

platform::PixelPoint ScreenPointOf(double x, double y) {
  return {ScreenCoordinate(x), ScreenCoordinate(y)};
}

}  // namespace replay
