// SPDX-License-Identifier: Apache-2.0
#pragma once
// The screen as the command's windows need it: where the pointer is, how
// many twips a pixel has, and how large a text is in a font.
#include <cstdint>
#include <string>

namespace platform {

struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct TwipSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  // The pointer's position in screen pixels.
  virtual PixelPoint PointerPosition() = 0;
  virtual std::int32_t TwipsPerPixelX() = 0;
  virtual std::int32_t TwipsPerPixelY() = 0;
  // The size in twips of `text` (which may hold line breaks) set in the
  // font `face` at `points`.
  virtual TwipSize MeasureText(const std::string& face, double points, const std::string& text) = 0;
};

}  // namespace platform
