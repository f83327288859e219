// SPDX-License-Identifier: Apache-2.0
#include "module/dialog_form.h"

#include <algorithm>

#include "host/error.h"

namespace module {

namespace {

// Turns reported user input into focus changes and handler calls. Input aimed at a particular
// control goes through SetFocus first, which throws before anything changes if that control cannot
// take the focus. The shared state is focus_: KeyDown reads it to choose what Return presses, and
// MoveFocus steps from it along FocusOrder.
[[noreturn]] void FailInvalidCall() {
  throw host::Error(host::kErrInvalidCall, host::kCommandSource,
                    "Invalid procedure call or argument");
}

// Whether the user can put the focus on a control of this kind: labels,
// panels, frames and controls without a window take none.
bool TakesFocus(const Control& control) {
  return dynamic_cast<const Button*>(&control) != nullptr ||
         dynamic_cast<const TextBox*>(&control) != nullptr ||
         dynamic_cast<const CheckBox*>(&control) != nullptr ||
         dynamic_cast<const ComboBox*>(&control) != nullptr ||
         dynamic_cast<const ListView*>(&control) != nullptr;
}

}  // namespace

std::vector<Control*> DialogForm::FocusOrder() {
  std::vector<Control*> order = TabStops();
  std::erase_if(order, [](const Control* control) { return !control->Reachable(); });
  return order;
}

Button* DialogForm::DefaultButton() {
  for (Control* control : Controls()) {
    auto* button = dynamic_cast<Button*>(control);
    if (button != nullptr && button->is_default && button->Reachable()) return button;
  }
  return nullptr;
}

void DialogForm::SetFocus(Control& control) {
  if (!TakesFocus(control) || !control.Reachable()) FailInvalidCall();
  if (focus_ == &control) return;
  // Stored before the handler runs, so GotFocus sees the new ActiveControl, and setting the same
  // focus again from inside it returns early.
  focus_ = &control;
  GotFocus(control);
}

void DialogForm::Press(Button& button) {
  SetFocus(button);
  Click(button);
}

void DialogForm::KeyDown(std::int16_t key_code, std::int16_t shift) {
  // The form sees every key first.
  Form_KeyDown(key_code, shift);
  // Form_KeyDown may have hidden or unloaded the form; the key then does nothing more.
  if (!Loaded() || !Visible()) return;
  // The handler took key_code by reference, so a value it wrote there is what is compared here.
  if (key_code == kKeyTab) {
    MoveFocus((shift & kShiftMask) == 0);
  } else if (key_code == kKeyReturn) {
    // With no focus the cast gives null; that case and an unreachable focused button both fall
    // through to the default button.
    if (auto* button = dynamic_cast<Button*>(focus_); button != nullptr && button->Reachable()) {
      Press(*button);
    } else if (Button* fallback = DefaultButton()) {
      // The default button is pressed where the focus stays.
      Click(*fallback);
    }
  }
}

void DialogForm::MoveFocus(bool forward) {
  std::vector<Control*> order = FocusOrder();
  if (order.empty()) return;
  auto current = std::find(order.begin(), order.end(), focus_);
  if (forward) {
    // A focus that is null or not in the order starts at the first stop. With three stops, index 2
    // wraps to 0.
    auto next = current == order.end() || current + 1 == order.end() ? order.begin() : current + 1;
    SetFocus(**next);
  } else {
    // Backwards, index 0 or no match gives the last stop; end() - 1 is valid because the order is
    // not empty here.
    auto previous =
        current == order.end() || current == order.begin() ? order.end() - 1 : current - 1;
    SetFocus(**previous);
  }
}

void DialogForm::TypeInto(TextBox& field, const std::string& text) {
  SetFocus(field);
  field.SetText(text);
  field.SetSelStart(text.size());
}

void DialogForm::TypeInto(ComboBox& combo, const std::string& text) {
  SetFocus(combo);
  combo.text = text;
}

void DialogForm::Pick(ComboBox& combo, std::size_t entry) {
  SetFocus(combo);
  // at() throws std::out_of_range for a bad index, such as 3 with three entries; the text is then
  // unchanged but the focus has already moved.
  combo.text = combo.entries.at(entry);
}

void DialogForm::SetChecked(CheckBox& box, bool checked) {
  SetFocus(box);
  box.value = checked ? CheckState::Checked : CheckState::Unchecked;
}

void DialogForm::ClickRows(ListView& list, const std::vector<std::size_t>& rows) {
  SetFocus(list);
  for (ListView::Row& row : list.rows) row.selected = false;
  for (std::size_t row : rows) list.SetSelectedItem(row);
  ListClicked(list);
}

void DialogForm::DropUnreachableFocus() {
  // GotFocus does not run and no other control takes over, so the next Tab starts from the first
  // stop.
  if (focus_ != nullptr && !focus_->Reachable()) focus_ = nullptr;
}

}  // namespace module
