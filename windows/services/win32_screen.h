// SPDX-License-Identifier: Apache-2.0
#pragma once
// The screen as Windows reports it: the pointer, the display's logical
// pixels per inch, and text measured with GDI.
#include "platform/screen.h"

namespace platform::win32 {

class Win32Screen : public Screen {
 public:
  // GetCursorPos; (0, 0) when there is no pointer (no desktop).
  PixelPoint PointerPosition() override;
  // 1440 twips per inch over the display's logical pixels per inch.
  std::int32_t TwipsPerPixelX() override;
  std::int32_t TwipsPerPixelY() override;
  TwipSize MeasureText(const std::string& face, double points, const std::string& text) override;
};

}  // namespace platform::win32
