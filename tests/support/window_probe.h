// SPDX-License-Identifier: Apache-2.0
#pragma once
// A shown window of the command as a test sees and works it through one
// window binding: the same questions asked of a Qt window and of a Win32
// window, so that one table of what a window does holds for both.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// A window's frame and its standing among the other windows, as the window
// system shows them.
struct WindowFrame {
  bool title_bar = false;
  bool thin_border = false;
  bool in_taskbar = false;
  bool topmost = false;
  // The window system would make it the active window when it is shown or
  // clicked.
  bool takes_focus = false;
  bool operator==(const WindowFrame&) const = default;
};

inline void PrintTo(const WindowFrame& frame, std::ostream* out) {
  *out << "{title bar " << frame.title_bar << ", thin border " << frame.thin_border
       << ", in task bar " << frame.in_taskbar << ", topmost " << frame.topmost << ", takes focus "
       << frame.takes_focus << "}";
}

// What every window is asked.
class WindowProbe {
 public:
  virtual ~WindowProbe() = default;
  // Whether the window is shown.
  virtual bool Shown() = 0;
};

// A window that stands beside the drawing without being a dialog of it (the
// tooltip, the hidden command form).
class FramedWindowProbe : public WindowProbe {
 public:
  virtual WindowFrame Frame() = 0;
  // Whether the host's drawing window is still the active window, with the
  // keyboard focus.
  virtual bool DrawingActive() = 0;
};

// A dialog the user works in.
class DialogProbe : public WindowProbe {
 public:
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
