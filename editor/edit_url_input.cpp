// SPDX-License-Identifier: Apache-2.0
// The user's input to the link editor as a window binding feeds it: which
// controls each panel takes the focus on and in which order, and the
// handlers the focus, the buttons and the list run.
#include <string>

#include "editor/edit_url_shared.h"
#include "editor/frm_edit_url.h"

namespace editor {

using namespace edit_url;

// The order in which Tab visits a panel's controls. Each panel has its own cancel button: index 0
// on picEdit, 1 on picSheets and 2 on picLinks.
std::vector<Control*> frmEditURL::TabOrder(const Panel& panel) {
  if (&panel == &picEdit) {
    return {&cmdOK, &txtHyperlink, &txtName, &chkMakeDefault, &cmdBrowse, &cmdAdd, &cmdCancel[0]};
  }
  if (&panel == &picLinks) return {&lvwLinks, &cmdEditRemove, &cmdCancel[2]};
  if (&panel == &picSheets) return {&cboSheets, &cmdSheetOK, &cmdCancel[1]};
  return {};
}

const Panel* frmEditURL::VisiblePanel() const {
  for (const Panel* panel : {&picLinks, &picEdit, &picSheets}) {
    if (panel->visible) return panel;
  }
  return nullptr;
}

std::vector<Control*> frmEditURL::TabStops() {
  const Panel* panel = VisiblePanel();
  return panel != nullptr ? TabOrder(*panel) : std::vector<Control*>{};
}

// ---- the handlers the input runs ------------------------------------------

void frmEditURL::GotFocus(Control& control) {
  if (&control == &txtHyperlink) {
    txtHyperlink_GotFocus();
  } else if (&control == &txtName) {
    txtName_GotFocus();
  }
}

void frmEditURL::Click(Button& button) {
  if (&button == &cmdAdd) {
    cmdAdd_Click();
  } else if (&button == &cmdOK) {
    cmdOK_Click();
  } else if (&button == &cmdBrowse) {
    cmdBrowse_Click();
  } else if (&button == &cmdEditRemove) {
    cmdEditRemove_Click();
  } else if (&button == &cmdSheetOK) {
    cmdSheetOK_Click();
  } else {
    for (Button& cancel : cmdCancel) {
      if (&button == &cancel) cmdCancel_Click(cancel.index);
    }
  }
}

void frmEditURL::ListClicked(ListView& list) {
  if (&list == &lvwLinks) lvwLinks_Click();
}

}  // namespace editor
