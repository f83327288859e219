// SPDX-License-Identifier: Apache-2.0
#include "support/tooltip_table.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace testing_support {

const std::vector<ToolTipCase>& ToolTipCases() {
  static const std::vector<ToolTipCase> cases = {
      {"one line", "Garage door", {"Garage door"}},
      {"two lines", "Garagentor\r\nzweite Zeile", {"Garagentor", "zweite Zeile"}},
      {"Japanese",
       "\xE8\xBB\x8A\xE5\xBA\xAB\xE3\x81\xAE\xE6\x89\x89",
       {"\xE8\xBB\x8A\xE5\xBA\xAB\xE3\x81\xAE\xE6\x89\x89"}},
      {"empty", "", {}},
      {"shown again", "Shed", {"Shed"}},
  };
  return cases;
}

void RunToolTipTable(const OpenToolTip& open) {
  bool ran = false;
  open([&](module::Library& library, tooltip::frmToolTip& form, ToolTipProbe& probe) {
    ran = true;
    int one_line_height = 0;
    for (const ToolTipCase& c : ToolTipCases()) {
      SCOPED_TRACE(c.what);
      tooltip::ShowHideTooltipString(library, form, c.text, tooltip::kPointerOffsetX, 0);
      EXPECT_TRUE(probe.DrawingActive()) << "the drawing keeps the focus";
      // Never activated, over the drawing, a thin line and no title bar, not
      // in the task bar.
      EXPECT_EQ(probe.Frame(), (WindowFrame{.title_bar = false,
                                            .thin_border = true,
                                            .in_taskbar = false,
                                            .topmost = true,
                                            .takes_focus = false}));
      if (c.lines.empty()) {
        EXPECT_FALSE(probe.Shown());
        continue;
      }
      ASSERT_TRUE(probe.Shown());
      EXPECT_EQ(probe.LabelLines(), c.lines);

      // 18 pixels right of the pointer, level with it; the label one pixel
      // in at the top, with three pixels to spare on the right and two
      // below.
      const platform::PixelPoint pointer = library.Platform().Screen().PointerPosition();
      const PixelBox place = probe.Place();
      const PixelBox label = probe.LabelPlace();
      EXPECT_EQ(place.left, pointer.x + 18);
      EXPECT_EQ(place.top, pointer.y);
      EXPECT_EQ(label.left, 1);
      EXPECT_EQ(label.top, 0);
      EXPECT_EQ(place.width, label.width + 4);
      EXPECT_EQ(place.height, label.height + 2);
      EXPECT_GT(label.width, 0);
      if (c.lines.size() == 1 && one_line_height == 0) one_line_height = label.height;
      if (c.lines.size() > 1) {
        EXPECT_GT(label.height, one_line_height) << "taller than one line";
      }

      // The font of the user's language, the desktop's tooltip colours.
      ASSERT_NE(form.Label1().Font(), nullptr);
      EXPECT_EQ(probe.LabelFace(), form.Label1().Font()->name);
      EXPECT_EQ(probe.BackgroundColour(), probe.DesktopToolTipBackground());
      EXPECT_EQ(probe.TextColour(), probe.DesktopToolTipText());
    }
  });
  ASSERT_TRUE(ran);
}

}  // namespace testing_support
