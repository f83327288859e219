#pragma once
// The command's windows in a headless session: a window binding that prints
// a transcript line when a window is shown or hidden, and the headless
// screen's relation to the drawing.
#include <cstdint>

#include "addin/form.h"
#include "addin/window_binding.h"
#include "apps/tsqhost/transcript.h"
#include "platform/screen.h"

namespace addin {
class frmToolTip;
}

namespace tsqhost {

// The screen pixel at the drawing position (x, y): the drawing window
// covers the screen from its top-left corner at one pixel per drawing unit,
// so the position rounded to whole pixels (halves away from zero). The
// window's zoom is not applied, as the substitute host does not model
// scrolling. Positions beyond the 32-bit range are clamped to it; a
// position that is not a number is the origin.
platform::PixelPoint ScreenPointOf(double x, double y);

// Dispatches on the kind of window, so each kind has lines of its own:
//   tooltip "TEXT" at X Y size WxH   the tooltip was shown; X, Y, W, H in
//                                    pixels; " (activated)" follows when it
//                                    took the focus
//   tooltip hidden                   it was hidden
// Windows of other kinds (the hidden command form) print nothing.
class WindowTranscript : public addin::WindowBinding {
 public:
  // Writes to `transcript`; converts twips with `screen`'s twips per pixel.
  WindowTranscript(Transcript& transcript, platform::Screen& screen);

  // Prints nothing from now on: the host is quitting, and its shutdown is
  // not part of the transcript.
  void Detach() { detached_ = true; }

  void FormShown(const addin::Form& form, bool activate) override;
  void FormHidden(const addin::Form& form) override;
  // No window of the command runs modally yet: the form is closed again.
  void RunModal(addin::Form& form) override { form.Hide(); }

 private:
  void TooltipShown(const addin::frmToolTip& form, bool activate);
  // A horizontal or vertical distance in twips, in whole pixels.
  std::int32_t PixelsX(std::int32_t twips);
  std::int32_t PixelsY(std::int32_t twips);

  Transcript& transcript_;
  platform::Screen& screen_;
  bool detached_ = false;
};

}  // namespace tsqhost
