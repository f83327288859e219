#pragma once
// The small window beside the pointer that names the default link of the
// object under it. Shown without taking the focus from the drawing.
#include <cstdint>
#include <string>

#include "addin/form.h"

namespace addin {
class Library;
}

namespace addin {

struct LabelModel {
  std::string caption = "Label1";
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class frmToolTip : public Form {
 public:
  explicit frmToolTip(Library& library);

  LabelModel& Label1() { return label1_; }

 protected:
  void Form_Load() override;

 private:
  Library& library_;
  LabelModel label1_;
};

}  // namespace addin

namespace tooltip {

// Shows `text` in the tooltip window beside the pointer, offset by dx, dy
// pixels; an empty text hides the window.
void ShowHideTooltipString(addin::Library& library, addin::frmToolTip& form,
                           const std::string& text, std::int32_t dx, std::int32_t dy);

}  // namespace tooltip
