// SPDX-License-Identifier: Apache-2.0
#pragma once
// A window the user works in, as every window binding sees it: its frame,
// the control that has the focus, the order Tab and Shift+Tab go through
// the controls, the button Return presses, what each key does, and the
// input a binding reports from the window system. What the window does is
// decided here and by the form; a binding draws the controls and reports
// what the user did, the same for each window system.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "module/control.h"
#include "module/form.h"

namespace module {

// Key codes of the window system that the forms tell apart.
inline constexpr std::int16_t kKeyTab = 9;
inline constexpr std::int16_t kKeyReturn = 13;
inline constexpr std::int16_t kKeyEscape = 27;
// The shift state's bits: 1 Shift, 2 Ctrl, 4 Alt.
inline constexpr std::int16_t kShiftMask = 1;

class DialogForm : public Form {
 public:
  using Form::Form;

  // The form's name: the window's name and the label of a failure that
  // escapes its handlers.
  virtual std::string_view Name() const = 0;

  // The control that has the focus; none while no control has it.
  Control* ActiveControl() const { return focus_; }
  // The controls the user can reach now that take the focus, in the order
  // Tab goes through them (Shift+Tab goes back along it).
  std::vector<Control*> FocusOrder();
  // The button Return presses while the focus is on no button; none when
  // there is none or the user cannot reach it.
  Button* DefaultButton();

  // ---- the user's input, as a window binding reports it ----------------
  // Gives `control` the focus: its GotFocus handler runs when it did not
  // have it. Throws host::Error (invalid call) for a control that takes no
  // focus or that the user cannot reach, as the window system refuses it.
  void SetFocus(Control& control);
  // The user clicks `button`: it takes the focus and its Click handler
  // runs.
  void Press(Button& button);
  // A key goes down: the form sees it first (Form_KeyDown); then Tab moves
  // the focus along the focus order, Shift+Tab back along it, and Return
  // presses the focused button, or the default button when the focus is on
  // no button.
  void KeyDown(std::int16_t key_code, std::int16_t shift = 0);
  // Whether a key is the form's alone (Tab with or without Shift, Return,
  // Escape): a binding hands any other key on to the focused control once
  // the form has seen it.
  static bool KeepsKey(std::int16_t key_code) {
    return key_code == kKeyTab || key_code == kKeyReturn || key_code == kKeyEscape;
  }
  // The user gives a text field the focus and types over its whole text.
  void TypeInto(TextBox& field, const std::string& text);
  // The user types into the combo box's text field.
  void TypeInto(ComboBox& combo, const std::string& text);
  // The user picks the combo box's entry `entry` (0-based).
  void Pick(ComboBox& combo, std::size_t entry);
  // The user clicks the check box until it shows `checked`.
  void SetChecked(CheckBox& box, bool checked);
  // The user clicks the list's rows (0-based; with Ctrl for the further
  // ones): exactly these rows end up selected, the last one focused, and
  // one Click event follows. No rows: a click on empty space, which clears
  // the selection.
  void ClickRows(ListView& list, const std::vector<std::size_t>& rows);

  // The form sees every key before its controls (the key preview).
  virtual void Form_KeyDown(std::int16_t& /*KeyCode*/, std::int16_t /*Shift*/) {}

 protected:
  // The controls of the part of the window the user sees that take the
  // focus, in tab order, reachable or not.
  virtual std::vector<Control*> TabStops() = 0;
  // Runs `button`'s Click handler.
  virtual void Click(Button& button) = 0;
  // Runs `control`'s GotFocus handler, when it has one.
  virtual void GotFocus(Control& /*control*/) {}
  // Runs `list`'s Click handler, when it has one.
  virtual void ListClicked(ListView& /*list*/) {}

  // No control has the focus (a window that becomes active, a fresh load).
  void DropFocus() { focus_ = nullptr; }
  // A control that can no longer be reached loses the focus.
  void DropUnreachableFocus();

 private:
  // Moves the focus to the next control of the focus order, or with
  // `forward` False to the previous one, from the last to the first and
  // back.
  void MoveFocus(bool forward);

  Control* focus_ = nullptr;
};

}  // namespace module
