#pragma once
// A screen without a display: the pointer is where the session put it and
// text is measured with fixed character cells.
#include "platform/screen.h"

namespace platform::scripted {

class ScriptedScreen : public Screen {
 public:
  PixelPoint PointerPosition() override { return pointer; }
  std::int32_t TwipsPerPixelX() override { return 15; }
  std::int32_t TwipsPerPixelY() override { return 15; }
  TwipSize MeasureText(const std::string&, double, const std::string&) override { return {}; }

  PixelPoint pointer;
};

}  // namespace platform::scripted
