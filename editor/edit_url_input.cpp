// The user's input to the link editor as a window binding feeds it: focus,
// clicks, keys, typing and picking, each running the handlers the real
// controls raise.
#include <algorithm>
#include <string>

#include "editor/edit_url_shared.h"
#include "editor/frm_edit_url.h"
#include "host/error.h"
#include "module/failure.h"
#include "module/library.h"

namespace editor {

using namespace edit_url;

namespace {

[[noreturn]] void FailInvalidCall() {
  throw host::Error(host::kErrInvalidCall, host::kCommandSource,
                    "Invalid procedure call or argument");
}

}  // namespace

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

// ---- the user's input -----------------------------------------------------

void frmEditURL::SetFocus(Control& control) {
  bool focusable = &control == &txtHyperlink || &control == &txtName ||
                   &control == &chkMakeDefault || &control == &cboSheets || &control == &lvwLinks ||
                   dynamic_cast<Button*>(&control) != nullptr;
  // Throws before focus_ changes, so the methods below that begin with SetFocus leave the model
  // untouched when the control cannot be reached.
  if (!focusable || !control.Reachable()) FailInvalidCall();
  // Focusing the same control again does not raise its GotFocus handler a second time.
  if (focus_ == &control) return;
  focus_ = &control;
  if (&control == &txtHyperlink) {
    txtHyperlink_GotFocus();
  } else if (&control == &txtName) {
    txtName_GotFocus();
  }
}

void frmEditURL::Press(Button& button) {
  SetFocus(button);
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
    // The index passed on tells the shared click handler which of the cancel buttons was pressed.
    for (Button& cancel : cmdCancel) {
      if (&button == &cancel) cmdCancel_Click(cancel.index);
    }
  }
}

void frmEditURL::KeyDown(std::int16_t key_code, std::int16_t shift) {
  // The form sees every key first.
  Form_KeyDown(key_code, shift);
  // The handler above may have hidden or unloaded the form, and then the key has nothing left to
  // act on.
  if (!Loaded() || !Visible()) return;
  if (key_code == kKeyTab) {
    const Panel* panel = VisiblePanel();
    if (panel == nullptr) return;
    std::vector<Control*> order = TabOrder(*panel);
    std::erase_if(order, [](const Control* control) { return !control->Reachable(); });
    if (order.empty()) return;
    auto current = std::find(order.begin(), order.end(), focus_);
    // Wraps from the last control to the first, and also starts at the first when the focus is
    // nowhere in the list. On picLinks with cmdEditRemove unreachable, Tab goes from lvwLinks to
    // cmdCancel[2] and then back to lvwLinks.
    auto next = current == order.end() || current + 1 == order.end() ? order.begin() : current + 1;
    SetFocus(**next);
  } else if (key_code == kKeyReturn) {
    // A focused button takes Return ahead of the default button. The cast gives null when nothing
    // has the focus.
    if (auto* button = dynamic_cast<Button*>(focus_); button != nullptr && button->Reachable()) {
      Press(*button);
    } else if (cmdOK.is_default && cmdOK.Reachable()) {
      // Runs the click handler without Press, so the focus stays in the field the user was typing
      // in.
      cmdOK_Click();
    }
  }
}

void frmEditURL::TypeInto(TextBox& field, const std::string& text) {
  SetFocus(field);
  field.SetText(text);
  // Puts the caret behind the last character; the offset counts bytes, as std::string does.
  field.SetSelStart(text.size());
}

void frmEditURL::TypeInto(ComboBox& combo, const std::string& text) {
  SetFocus(combo);
  combo.text = text;
}

void frmEditURL::Pick(ComboBox& combo, std::size_t entry) {
  SetFocus(combo);
  // An entry past the end throws std::out_of_range, by which time the combo already has the focus.
  combo.text = combo.entries.at(entry);
}

void frmEditURL::SetChecked(CheckBox& box, bool checked) {
  SetFocus(box);
  box.value = checked ? CheckState::Checked : CheckState::Unchecked;
}

void frmEditURL::ClickRows(const std::vector<std::size_t>& rows) {
  SetFocus(lvwLinks);
  // The given rows replace the old selection, so an empty list clears it. The click handler runs
  // once, after the whole selection is in place.
  for (ListView::Row& row : lvwLinks.rows) row.selected = false;
  for (std::size_t row : rows) lvwLinks.SetSelectedItem(row);
  lvwLinks_Click();
}

// ---- load, activation, keys, focus ----------------------------------------

}  // namespace editor
