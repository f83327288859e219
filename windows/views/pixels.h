// SPDX-License-Identifier: Apache-2.0
#pragma once
// Twips, the models' unit, as the pixels of Win32 windows.
#include <cstdint>

#include "module/control.h"
#include "platform/screen.h"
#include "windows/services/windows_header.h"

namespace windows::views {

// A distance in twips in whole pixels (truncated, as the window system
// converts); a resolution of 0 twips per pixel leaves it as it is.
inline int Pixels(std::int32_t twips, std::int32_t twips_per_pixel) {
  return twips_per_pixel > 0 ? twips / twips_per_pixel : twips;
}

// A model's place and size as a rectangle in pixels, in its parent's
// client coordinates (the screen's for a top-level window).
inline RECT PixelRect(const module::FormGeometry& geometry, platform::Screen& screen) {
  const std::int32_t tx = screen.TwipsPerPixelX();
  const std::int32_t ty = screen.TwipsPerPixelY();
  const int left = Pixels(geometry.left, tx);
  const int top = Pixels(geometry.top, ty);
  return {left, top, left + Pixels(geometry.width, tx), top + Pixels(geometry.height, ty)};
}

}  // namespace windows::views
