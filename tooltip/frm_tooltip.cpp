// SPDX-License-Identifier: Apache-2.0
#include "tooltip/frm_tooltip.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "module/failure.h"
#include "module/library.h"
#include "platform/screen.h"
#include "resources/fonts.h"

namespace tooltip {

frmToolTip::frmToolTip(module::Library& library)
    : module::Form("", module::FormGeometry{1005, 1545, 6720, 1740}), library_(library) {
  label1_.caption = "Label1";
  label1_.auto_size = true;
  label1_.back_color = kToolTipBackColor;
  label1_.fore_color = kToolTipForeColor;
  AddControl(label1_);
}

module::WindowStyle frmToolTip::Style() const {
  module::WindowStyle style;
  style.title_bar = false;
  style.fixed_dialog_border = false;
  style.thin_border = true;
  style.show_in_taskbar = false;
  style.starts_centred = false;
  style.topmost = true;
  style.takes_focus = false;
  return style;
}

void frmToolTip::Form_Load() {
  SetCaption("");
  label1_.geometry.left = library_.Platform().Screen().TwipsPerPixelX();
  label1_.geometry.top = 0;
  resources::SetInternationalizeFont(library_, *this);
}

namespace {

// Geometry is kept in 32-bit twips; a position beyond that range fails the
// way the runtime's integer arithmetic does, with an overflow.
std::int32_t Twips(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("tooltip geometry beyond the range of twips");
  }
  return static_cast<std::int32_t>(value);
}

// Sets a label's caption; a label that sizes itself takes the size of the
// text in its font.
void SetLabelCaption(platform::Screen& screen, module::Label& label, const std::string& text) {
  label.caption = text;
  if (!label.auto_size) return;
  const module::FontModel font = label.Font() != nullptr ? *label.Font() : module::FontModel{};
  platform::TwipSize size = screen.MeasureText(font.name, font.size, text);
  label.geometry.width = size.width;
  label.geometry.height = size.height;
}

}  // namespace

void ShowHideTooltipString(module::Library& library, frmToolTip& form, const std::string& text,
                           std::int32_t dx, std::int32_t dy) {
  module::ReportFailures(library, "MToolTip ShowHideTooltipString", [&] {
    form.Hide();
    if (text.empty()) return;
    platform::Screen& screen = library.Platform().Screen();
    // Loading first: Load places the label and sets its font, which the
    // measurement below depends on.
    form.EnsureLoaded();
    module::Label& label = form.Label1();
    SetLabelCaption(screen, label, text);

    platform::PixelPoint pointer = screen.PointerPosition();
    const std::int64_t twips_x = screen.TwipsPerPixelX();
    const std::int64_t twips_y = screen.TwipsPerPixelY();
    module::FormGeometry geometry;
    geometry.top = Twips((std::int64_t{pointer.y} + dy) * twips_y);
    geometry.left = Twips((std::int64_t{pointer.x} + dx) * twips_x);
    // One pixel to the left of the label, three to its right, two below.
    geometry.width = Twips(std::int64_t{label.geometry.width} + 4 * twips_x);
    geometry.height = Twips(std::int64_t{label.geometry.height} + 2 * twips_y);
    form.SetGeometry(geometry);

    // The drawing keeps the focus.
    form.Show(false);
  });
}

}  // namespace tooltip
