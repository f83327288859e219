// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where the drawing lies on the replay's screen.
#include "platform/screen.h"

namespace replay {

// The screen pixel at the drawing position (x, y): the drawing window
// covers the screen from its top-left corner at one pixel per drawing unit,
// so the position rounded to whole pixels (halves away from zero). The
// window's zoom is not applied, as the substitute host does not model
// scrolling. Positions beyond the 32-bit range are clamped to it; a
// position that is not a number is the origin.
platform::PixelPoint ScreenPointOf(double x, double y);

}  // namespace replay
