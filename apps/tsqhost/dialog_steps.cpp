#include "apps/tsqhost/dialog_steps.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "apps/replay/text_format.h"
#include "module/control.h"

namespace tsqhost {

namespace {

// `control`, when the user can see and reach it.
template <class C>
C& Reachable(C& control) {
  if (!control.Shown()) throw StepFailure(control.Name() + " is not shown");
  if (!control.Reachable()) throw StepFailure(control.Name() + " is disabled");
  return control;
}

// The button a step names; the three Cancel buttons answer to one name, the
// visible one.
module::Button& ButtonNamed(editor::frmEditURL& dialog, const std::string& name) {
  if (name == "cmdCancel") {
    for (module::Button& cancel : dialog.cmdCancel) {
      if (cancel.Shown()) return Reachable(cancel);
    }
    throw StepFailure("cmdCancel is not shown");
  }
  for (module::Button* button : {&dialog.cmdAdd, &dialog.cmdOK, &dialog.cmdBrowse,
                                 &dialog.cmdEditRemove, &dialog.cmdSheetOK}) {
    if (button->Name() == name) return Reachable(*button);
  }
  throw StepFailure("no button " + Quoted(name));
}

}  // namespace

void DriveDialog(editor::frmEditURL& dialog, const TypeStep& step) {
  if (step.field == "cboSheets") {
    dialog.TypeInto(Reachable(dialog.cboSheets), step.text);
  } else {
    dialog.TypeInto(Reachable(step.field == "txtName" ? dialog.txtName : dialog.txtHyperlink),
                    step.text);
  }
}

void DriveDialog(editor::frmEditURL& dialog, const PressStep& step) {
  dialog.Press(ButtonNamed(dialog, step.button));
}

void DriveDialog(editor::frmEditURL& dialog, const CheckStep& step) {
  dialog.SetChecked(Reachable(dialog.chkMakeDefault), step.checked);
}

void DriveDialog(editor::frmEditURL& dialog, const KeyStep& step) { dialog.KeyDown(step.code); }

void DriveDialog(editor::frmEditURL& dialog, const SelectSheetStep& step) {
  module::ComboBox& combo = Reachable(dialog.cboSheets);
  const auto& entries = combo.entries;
  auto found = std::find(entries.begin(), entries.end(), step.entry);
  if (found == entries.end()) {
    std::string listed;
    for (const std::string& entry : entries) {
      listed += (listed.empty() ? "" : ", ") + Quoted(entry);
    }
    throw StepFailure("cboSheets has no entry " + Quoted(step.entry) + " (it has " +
                      (listed.empty() ? std::string("none") : listed) + ")");
  }
  dialog.Pick(combo, static_cast<std::size_t>(found - entries.begin()));
}

void DriveDialog(editor::frmEditURL& dialog, const SelectRowsStep& step) {
  module::ListView& list = Reachable(dialog.lvwLinks);
  std::vector<std::size_t> rows;
  for (std::int32_t row : step.rows) {
    if (static_cast<std::size_t>(row) > list.rows.size()) {
      throw StepFailure("lvwLinks has no row " + std::to_string(row) + " (it has " +
                        std::to_string(list.rows.size()) + ")");
    }
    rows.push_back(static_cast<std::size_t>(row) - 1);
  }
  if (rows.size() > 1 && !list.MultiSelect()) {
    throw StepFailure("lvwLinks takes one row at a time (single selection)");
  }
  dialog.ClickRows(rows);
}

}  // namespace tsqhost
