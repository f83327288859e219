// SPDX-License-Identifier: Apache-2.0
#pragma once
// A screen without a display, for headless sessions and tests: the pointer
// is where the session last put it, a pixel has 15 twips (96 dots per inch)
// and text is measured in fixed character cells, so that every run places
// and sizes windows the same way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/screen.h"

namespace platform::scripted {

class ScriptedScreen : public Screen {
 public:
  static constexpr std::int32_t kTwipsPerPixel = 15;
  // A character cell at 8 points, in pixels; other sizes scale it by
  // points / 8.
  static constexpr double kCellWidth = 7.0;
  static constexpr double kCellHeight = 13.0;

  // Where the session last put the pointer; (0, 0) until it does.
  PixelPoint PointerPosition() override { return pointer_; }
  void SetPointerPosition(PixelPoint pointer) { pointer_ = pointer; }

  std::int32_t TwipsPerPixelX() override { return kTwipsPerPixel; }
  std::int32_t TwipsPerPixelY() override { return kTwipsPerPixel; }

  // Width: the longest line's characters (UTF-8 code points, not bytes)
  // times the cell width; height: the number of lines times the cell
  // height. "\r\n", "\n" and "\r" each end a line; an empty text is one
  // empty line. Each is rounded to whole pixels, then given in twips. The
  // face does not matter; a size that is not a positive number measures as
  // 8 points.
  TwipSize MeasureText(const std::string& /*face*/, double points,
                       const std::string& text) override {
    if (!(points > 0.0) || !std::isfinite(points)) points = 8.0;
    const double scale = points / 8.0;
    std::uint64_t lines = 1;
    std::uint64_t longest = 0;
    std::uint64_t current = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte == '\r' || byte == '\n') {
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        longest = std::max(longest, current);
        current = 0;
        ++lines;
      } else if ((byte & 0xC0) != 0x80) {
        // Continuation bytes belong to the code point their lead byte began.
        ++current;
      }
    }
    longest = std::max(longest, current);
    return {Twips(static_cast<double>(longest) * kCellWidth * scale),
            Twips(static_cast<double>(lines) * kCellHeight * scale)};
  }

 private:
  static std::int32_t Twips(double pixels) {
    const double twips = std::round(pixels) * kTwipsPerPixel;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(twips, kMax));
  }

  PixelPoint pointer_;
};

}  // namespace platform::scripted
