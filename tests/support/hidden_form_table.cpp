// SPDX-License-Identifier: Apache-2.0
#include "support/hidden_form_table.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Puts the session's hidden form through a table of actions and checks after each that its window
// stayed hidden, still exists and left the drawing active. Do applies the action, to the form for
// the two showings and to the window through the probe for the close. The frame and caption are
// checked before it, the state of command and form afterwards, in a session opened anew for each
// case.
void Do(HiddenFormAction action, addin::frmHyperlinks& form, HiddenFormProbe& probe) {
  switch (action) {
    case HiddenFormAction::kShowWithTheFocus:
      form.Show(true);
      break;
    case HiddenFormAction::kShowWithoutTheFocus:
      form.Show(false);
      break;
    case HiddenFormAction::kCloseFromTheWindowMenu:
      probe.CloseFromWindowMenu();
      break;
  }
}

}  // namespace

const std::vector<HiddenFormCase>& HiddenFormCases() {
  static const std::vector<HiddenFormCase> cases = {
      {"shown with the focus", HiddenFormAction::kShowWithTheFocus, true, true},
      {"shown without the focus", HiddenFormAction::kShowWithoutTheFocus, true, true},
      // The command ends; the form stays loaded for the host's controls.
      {"closed from the window menu", HiddenFormAction::kCloseFromTheWindowMenu, false, true},
  };
  return cases;
}

void RunHiddenFormTable(const OpenHiddenForm& open) {
  for (const HiddenFormCase& c : HiddenFormCases()) {
    SCOPED_TRACE(c.what);
    bool ran = false;
    open([&](addin::frmHyperlinks& form, HiddenFormProbe& probe,
             const std::function<bool()>& command_runs) {
      ran = true;
      // A failure here leaves the steps but not the table. Without a running command the close
      // case would meet its expected false for nothing.
      ASSERT_TRUE(command_runs());
      // A title bar with the window menu, out of the task bar; never shown,
      // so it never takes the focus it could.
      EXPECT_EQ(probe.Frame(), (WindowFrame{.title_bar = true,
                                            .thin_border = false,
                                            .in_taskbar = false,
                                            .topmost = false,
                                            .takes_focus = true}));
      EXPECT_EQ(probe.Caption(), "Tessaro");
      Do(c.action, form, probe);
      EXPECT_FALSE(probe.Shown());
      EXPECT_TRUE(probe.DrawingActive()) << "the drawing keeps the focus";
      // Asking also lets the host answer what is pending, so the checks below see the state after
      // that.
      EXPECT_EQ(command_runs(), c.command_runs);
      EXPECT_EQ(form.Loaded(), c.form_loaded);
      EXPECT_TRUE(probe.Exists()) << "the window stays for the host's controls";
    });
    // Steps that never ran would leave the checks above unmade and the case passing.
    ASSERT_TRUE(ran);
  }
}

}  // namespace testing_support
