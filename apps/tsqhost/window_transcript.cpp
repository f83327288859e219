#include "apps/tsqhost/window_transcript.h"

#include <cmath>
#include <limits>
#include <string>

#include "apps/tsqhost/text_format.h"
#include "tooltip/frm_tooltip.h"

namespace tsqhost {

namespace {

std::int32_t ScreenCoordinate(double value) {
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  double rounded = std::round(value);
  if (rounded <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

// Twips in whole pixels; a screen that claims no twips per pixel leaves
// them as they are rather than dividing by zero.
std::int32_t ToPixels(std::int32_t twips, std::int32_t twips_per_pixel) {
  return twips_per_pixel > 0 ? twips / twips_per_pixel : twips;
}

}  // namespace

platform::PixelPoint ScreenPointOf(double x, double y) {
  return {ScreenCoordinate(x), ScreenCoordinate(y)};
}

WindowTranscript::WindowTranscript(Transcript& transcript, platform::Screen& screen)
    : transcript_(transcript), screen_(screen) {}

void WindowTranscript::FormShown(const addin::Form& form, bool activate) {
  if (detached_) return;
  if (const auto* tooltip = dynamic_cast<const addin::frmToolTip*>(&form)) {
    TooltipShown(*tooltip, activate);
  }
}

void WindowTranscript::FormHidden(const addin::Form& form) {
  if (detached_) return;
  if (dynamic_cast<const addin::frmToolTip*>(&form) != nullptr) {
    transcript_.Line("tooltip hidden");
  }
}

void WindowTranscript::TooltipShown(const addin::frmToolTip& form, bool activate) {
  const addin::FormGeometry& geometry = form.Geometry();
  std::string line =
      "tooltip " + Quoted(form.Label1().caption) + " at " + std::to_string(PixelsX(geometry.left)) +
      " " + std::to_string(PixelsY(geometry.top)) + " size " +
      std::to_string(PixelsX(geometry.width)) + "x" + std::to_string(PixelsY(geometry.height));
  // The tooltip must leave the focus with the drawing; say so when it took it.
  if (activate) line += " (activated)";
  transcript_.Line(line);
}

std::int32_t WindowTranscript::PixelsX(std::int32_t twips) {
  return ToPixels(twips, screen_.TwipsPerPixelX());
}

std::int32_t WindowTranscript::PixelsY(std::int32_t twips) {
  return ToPixels(twips, screen_.TwipsPerPixelY());
}

}  // namespace tsqhost
