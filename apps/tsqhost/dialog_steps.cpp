// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqhost/dialog_steps.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "apps/replay/editor_choices.h"
#include "apps/replay/text_format.h"
#include "module/control.h"

namespace tsqhost {

namespace {

// `control`, when the user can see and reach it.
template <class C>
C& Reachable(C& control) {
  // Tested first, so a control that is both hidden and disabled is reported as not shown.
  if (!control.Shown()) throw replay::StepFailure(control.Name() + " is not shown");
  if (!control.Reachable()) throw replay::StepFailure(control.Name() + " is disabled");
  return control;
}

// The button a step names; the three Cancel buttons answer to one name, the
// visible one.
module::Button& ButtonNamed(editor::frmEditURL& dialog, const std::string& name) {
  if (name == "cmdCancel") {
    // The first shown button decides: if it is disabled, Reachable throws "is disabled" and the
    // later ones are not tried.
    for (module::Button& cancel : dialog.cmdCancel) {
      if (cancel.Shown()) return Reachable(cancel);
    }
    throw replay::StepFailure("cmdCancel is not shown");
  }
  // The name is matched before the state is tested, so a hidden cmdOK fails as "cmdOK is not
  // shown" and not as "no button".
  for (module::Button* button : {&dialog.cmdAdd, &dialog.cmdOK, &dialog.cmdBrowse,
                                 &dialog.cmdEditRemove, &dialog.cmdSheetOK}) {
    if (button->Name() == name) return Reachable(*button);
  }
  throw replay::StepFailure("no button " + replay::Quoted(name));
}

}  // namespace

void DriveDialog(editor::frmEditURL& dialog, const replay::TypeStep& step) {
  if (step.field == "cboSheets") {
    dialog.TypeInto(Reachable(dialog.cboSheets), step.text);
  } else {
    // Any field name other than cboSheets and txtName ends up at txtHyperlink; no unknown name is
    // reported here.
    dialog.TypeInto(Reachable(step.field == "txtName" ? dialog.txtName : dialog.txtHyperlink),
                    step.text);
  }
}

// ButtonNamed throws before Press is called, so a failed step presses nothing.
void DriveDialog(editor::frmEditURL& dialog, const replay::PressStep& step) {
  dialog.Press(ButtonNamed(dialog, step.button));
}

void DriveDialog(editor::frmEditURL& dialog, const replay::CheckStep& step) {
  dialog.SetChecked(Reachable(dialog.chkMakeDefault), step.checked);
}

// The key goes to the dialog as a whole, so no single control has to be reachable.
void DriveDialog(editor::frmEditURL& dialog, const replay::KeyStep& step) {
  dialog.KeyDown(step.code);
}

void DriveDialog(editor::frmEditURL& dialog, const replay::SelectSheetStep& step) {
  module::ComboBox& combo = Reachable(dialog.cboSheets);
  // The entries are read at the moment of the step, so the choice is made from what the combo
  // holds then.
  dialog.Pick(combo, replay::EntryToPick(step, combo.entries));
}

void DriveDialog(editor::frmEditURL& dialog, const replay::SelectRowsStep& step) {
  module::ListView& list = Reachable(dialog.lvwLinks);
  // The current row count and selection mode go along, so that RowsToSelect can refuse rows before
  // ClickRows touches the list.
  dialog.ClickRows(replay::RowsToSelect(step, list.rows.size(), list.MultiSelect()));
}

}  // namespace tsqhost
