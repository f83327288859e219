// SPDX-License-Identifier: Apache-2.0
#include "support/edit_url_table.h"

#include <gtest/gtest.h>

#include "module/dialog_form.h"
#include "module/module_state.h"

namespace testing_support {

namespace {

// Checks a real link editor window against a table of panels. For each case RunEditUrlTable opens
// the dialog twice through the caller's function: once to walk the focus with Tab and Shift+Tab
// and then press Escape, once to press Return on the panel as it opens. ReachPanel first brings
// the dialog to the panel, and OutcomeOf reads what the key did from both form and window.
// Outcomes are compared as names, so that a failure prints words.
const char* NameOf(KeyOutcome outcome) {
  switch (outcome) {
    case KeyOutcome::kHides:
      return "hides";
    case KeyOutcome::kCloses:
      return "closes";
    case KeyOutcome::kStays:
      return "stays";
  }
  return "?";
}

// What a key did, read from the window and the form once it was pressed.
KeyOutcome OutcomeOf(const editor::frmEditURL& form, DialogProbe& probe) {
  // Loaded is asked first, so an unloaded form counts as closed whatever its visibility says.
  if (!form.Loaded()) return KeyOutcome::kCloses;
  // Form and window must agree that the dialog is gone; if just one says so the result is kStays,
  // which fails a case that expects kHides.
  if (!form.Visible() && !probe.Shown()) return KeyOutcome::kHides;
  return KeyOutcome::kStays;
}

// Brings the dialog to the case's panel.
void ReachPanel(const EditUrlCase& c, DialogProbe& probe, const std::string& drawing_path) {
  if (!c.to_sheets) return;
  // The link names the drawing the session runs on, which is what makes cmdAdd lead to the sheet
  // panel.
  probe.TypeInto("txtHyperlink", "file://" + drawing_path);
  probe.Click("cmdAdd");
}

}  // namespace

const std::vector<EditUrlCase>& EditUrlCases() {
  // The sheets case shares its mode with the add case and is told apart by to_sheets. Cases
  // without a default button expect Return to leave the dialog open.
  static const std::vector<EditUrlCase> cases = {
      {"add",
       module::ModeAdd,
       false,
       false,
       {"txtHyperlink", "txtName", "chkMakeDefault", "cmdBrowse", "cmdAdd", "cmdCancel_0", "cmdOK",
        "txtHyperlink"},
       {"cmdOK", "cmdCancel_0", "cmdAdd", "cmdBrowse", "chkMakeDefault", "txtName", "txtHyperlink"},
       {"cmdOK"},
       {},
       KeyOutcome::kCloses,  // OK in add mode keeps the links added and closes
       KeyOutcome::kHides},
      {"edit",
       module::ModeEdit,
       true,
       false,
       {"txtHyperlink", "txtName", "chkMakeDefault", "cmdBrowse", "cmdCancel_0", "cmdOK",
        "txtHyperlink"},
       {"cmdOK", "cmdCancel_0", "cmdBrowse", "chkMakeDefault", "txtName", "txtHyperlink"},
       {"cmdOK"},
       {},
       KeyOutcome::kCloses,  // OK stores the edited link and closes
       KeyOutcome::kHides},
      {"choose to edit",
       module::ModeChooseToEdit,
       true,
       false,
       {"lvwLinks", "cmdEditRemove", "cmdCancel_2", "lvwLinks"},
       {"cmdCancel_2", "cmdEditRemove", "lvwLinks"},
       {},
       {125, 250},
       KeyOutcome::kStays,  // the default button lies on the hidden edit panel
       KeyOutcome::kHides},
      {"choose to remove",
       module::ModeChooseToRemove,
       true,
       false,
       {"lvwLinks", "cmdEditRemove", "cmdCancel_2", "lvwLinks"},
       {"cmdCancel_2", "cmdEditRemove", "lvwLinks"},
       {},
       {125, 250},
       KeyOutcome::kStays,
       KeyOutcome::kHides},
      {"sheets",
       module::ModeAdd,
       false,
       true,
       {"", "cboSheets", "cmdSheetOK", "cmdCancel_1", "cboSheets"},
       {"cmdCancel_1", "cmdSheetOK", "cboSheets"},
       {},
       {},
       KeyOutcome::kStays,
       KeyOutcome::kHides},
  };
  return cases;
}

void RunEditUrlTable(const OpenEditUrl& open) {
  for (const EditUrlCase& c : EditUrlCases()) {
    SCOPED_TRACE(c.panel);
    // The focus order, the default button and the columns; then Escape.
    bool opened = false;
    KeyOutcome escape = KeyOutcome::kStays;
    open(c, [&](editor::frmEditURL& form, DialogProbe& probe, const std::string& drawing_path) {
      opened = true;
      ReachPanel(c, probe, drawing_path);
      EXPECT_EQ(probe.DefaultButtons(), c.default_buttons);
      if (!c.columns.empty()) {
        EXPECT_EQ(probe.ColumnWidths("lvwLinks"), c.columns);
      }
      std::vector<std::string> tab{probe.FocusedControl()};
      // The first name is the focus at opening, so n names take n - 1 presses: the 8 names of the
      // add case mean 7 Tabs, ending on txtHyperlink again.
      for (std::size_t i = 1; i < c.tab.size(); ++i) {
        probe.PressKey(module::kKeyTab, false);
        tab.push_back(probe.FocusedControl());
      }
      EXPECT_EQ(tab, c.tab) << "Tab";
      std::vector<std::string> shift_tab;
      // Here each name follows a press, so the count is not one less; in the add case the first
      // step back from txtHyperlink is cmdOK.
      for (std::size_t i = 0; i < c.shift_tab.size(); ++i) {
        probe.PressKey(module::kKeyTab, true);
        shift_tab.push_back(probe.FocusedControl());
      }
      EXPECT_EQ(shift_tab, c.shift_tab) << "Shift+Tab";
      probe.PressKey(module::kKeyEscape, false);
      escape = OutcomeOf(form, probe);
    });
    // Without this, a binding that never ran the steps would be judged on the initial kStays.
    ASSERT_TRUE(opened);
    EXPECT_STREQ(NameOf(escape), NameOf(c.escape)) << "Escape";

    // Return where the panel opens.
    KeyOutcome enter = KeyOutcome::kStays;
    std::string focus_after;
    open(c, [&](editor::frmEditURL& form, DialogProbe& probe, const std::string& drawing_path) {
      ReachPanel(c, probe, drawing_path);
      probe.PressKey(module::kKeyReturn, false);
      enter = OutcomeOf(form, probe);
      if (enter != KeyOutcome::kStays) return;
      focus_after = probe.FocusedControl();
      // A dialog that stayed is still shown modally, so Escape ends the showing and lets `open`
      // return.
      probe.PressKey(module::kKeyEscape, false);
    });
    EXPECT_STREQ(NameOf(enter), NameOf(c.enter)) << "Return";
    if (enter == KeyOutcome::kStays) {
      EXPECT_EQ(focus_after, c.tab.front()) << "Return";
    }
  }
}

}  // namespace testing_support
