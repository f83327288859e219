// SPDX-License-Identifier: Apache-2.0
#pragma once
// A shown window of the command as a test sees and works it through one
// window binding: the same questions asked of a Qt dialog and of a Win32
// window, so that one table of what a window does holds for both.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class WindowProbe {
 public:
  virtual ~WindowProbe() = default;
  // Whether the window is shown.
  virtual bool Shown() = 0;
  // Presses `key` (module::kKeyTab, kKeyReturn, kKeyEscape), with Shift
  // when `shift`, on the window, as the user does.
  virtual void PressKey(std::int16_t key, bool shift) = 0;
  // The name of the control with the keyboard focus ("cmdCancel_0" for a
  // control array's); empty when the window itself or nothing has it.
  virtual std::string FocusedControl() = 0;
  // The names of the shown buttons the window draws as its default button.
  virtual std::vector<std::string> DefaultButtons() = 0;
  // The widths in pixels of the columns the list named `list` shows.
  virtual std::vector<int> ColumnWidths(const std::string& list) = 0;
  // The user gives the text field named `field` the focus and types
  // `text` over what it holds.
  virtual void TypeInto(const std::string& field, const std::string& text) = 0;
  // The user clicks the button named `button`.
  virtual void Click(const std::string& button) = 0;
};

}  // namespace testing_support
