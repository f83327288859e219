#include "tooltip/frm_tooltip.h"

#include "addin/failure.h"
#include "addin/library.h"
#include "resources/fonts.h"

namespace addin {

frmToolTip::frmToolTip(Library& library)
    : Form("", FormGeometry{1005, 1545, 6720, 1740}), library_(library) {}

void frmToolTip::Form_Load() {
  SetCaption("");
  resources::SetInternationalizeFont(library_, *this);
}

}  // namespace addin

namespace tooltip {

void ShowHideTooltipString(addin::Library& library, addin::frmToolTip& form,
                           const std::string& text, std::int32_t /*dx*/, std::int32_t /*dy*/) {
  addin::ReportFailures(library, "MToolTip ShowHideTooltipString", [&] {
    form.Hide();
    if (text.empty()) {
      return;
    }
    form.Label1().caption = text;
    form.Show();
  });
}

}  // namespace tooltip
