// SPDX-License-Identifier: Apache-2.0
#pragma once
// The small window beside the pointer that names the default link of the
// object under it. Shown without taking the focus from the drawing.
#include <cstdint>
#include <string>

#include "module/control.h"
#include "module/form.h"

namespace module {
class Library;
}  // namespace module

namespace tooltip {

// The tooltip stands this many pixels to the right of the pointer, clear of
// the cursor.
inline constexpr std::int32_t kPointerOffsetX = 18;

// The system's tooltip colours: the background and the text.
inline constexpr module::OleColor kToolTipBackColor = module::SystemColor(24);
inline constexpr module::OleColor kToolTipForeColor = module::SystemColor(23);

class frmToolTip : public module::Form {
 public:
  explicit frmToolTip(module::Library& library);

  // A thin fixed border and no title bar (so no control box, minimise or
  // maximise button); not listed in the task bar; above the drawing and
  // never taking the focus from it, neither when shown nor when clicked.
  // It stands where ShowHideTooltipString places it.
  module::WindowStyle Style() const override;
  // The background of the window and of Label1.
  module::OleColor BackColor() const { return kToolTipBackColor; }

  // The one control: the text, sized to fit it.
  module::Label& Label1() { return label1_; }
  const module::Label& Label1() const { return label1_; }

 protected:
  // Empties the caption, insets Label1 one pixel from the left edge and
  // sets the fonts of the user's language.
  void Form_Load() override;

 private:
  module::Library& library_;
  module::Label label1_{"Label1"};
};

// Shows `text` in the tooltip window at the pointer, offset by `dx`, `dy`
// pixels, sized to the text, without activating it; an empty text hides the
// window. Failures are reported under "MToolTip ShowHideTooltipString".
void ShowHideTooltipString(module::Library& library, frmToolTip& form, const std::string& text,
                           std::int32_t dx, std::int32_t dy);

}  // namespace tooltip
