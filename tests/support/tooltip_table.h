// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the tooltip does, as one table that every window binding's test runs
// against its real window: the frame and standing it has (no title bar, a
// thin line, above the drawing, out of the task bar, never taking the
// focus), where it stands against the pointer, how it sizes to its text and
// in which font and colours it shows it, and when it hides. Having never
// the focus, it gets no keys.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "module/library.h"
#include "support/window_probe.h"
#include "tooltip/frm_tooltip.h"

namespace testing_support {

struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A colour as 0x00RRGGBB.
using Rgb = std::uint32_t;

// The tooltip's window as the table asks it.
class ToolTipProbe : public FramedWindowProbe {
 public:
  // The window's place on the screen and the label's in the window's client
  // area, in pixels.
  virtual PixelBox Place() = 0;
  virtual PixelBox LabelPlace() = 0;
  // The label's text, line by line as the window breaks it.
  virtual std::vector<std::string> LabelLines() = 0;
  // The face the label's text is drawn in.
  virtual std::string LabelFace() = 0;
  // The colour of the window's background beside the label, and the
  // colour the label draws its text in.
  virtual Rgb BackgroundColour() = 0;
  virtual Rgb TextColour() = 0;
  // The desktop's tooltip background and text colours.
  virtual Rgb DesktopToolTipBackground() = 0;
  virtual Rgb DesktopToolTipText() = 0;
};

struct ToolTipCase {
  const char* what;
  // What the command shows (ShowHideTooltipString, 18 pixels right of the
  // pointer).
  std::string text;
  // The label's lines; none: the text hides the tooltip.
  std::vector<std::string> lines;
};

// The cases in the order they are shown, one after the other on one
// tooltip: the first has one line, so that later ones can be held against
// its height.
const std::vector<ToolTipCase>& ToolTipCases();

// What runs while the session runs: the library, its tooltip form, and a
// probe of the binding's real window.
using ToolTipSteps =
    std::function<void(module::Library& library, tooltip::frmToolTip& form, ToolTipProbe& probe)>;
// Starts a command session whose drawing window is active and runs `steps`
// in it; the hover timer is left stopped, so only the table shows the
// tooltip. A binding's test makes one.
using OpenToolTip = std::function<void(const ToolTipSteps& steps)>;

// Runs every case of the table through `open`.
void RunToolTipTable(const OpenToolTip& open);

}  // namespace testing_support
