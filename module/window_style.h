// SPDX-License-Identifier: Apache-2.0
#pragma once
// A window's frame and how it stands among the other windows, as its form
// decides it and every window binding draws it: the same answers for a Qt
// window and a Win32 window.

namespace module {

struct WindowStyle {
  // A title bar with the window menu (its Close among them); False: none,
  // the window is a bare rectangle.
  bool title_bar = true;
  // A fixed dialog border: the user cannot size the window.
  bool fixed_dialog_border = true;
  // A plain one-pixel line around the window instead of a dialog border.
  bool thin_border = false;
  bool min_button = false;
  bool max_button = false;
  bool show_in_taskbar = false;
  // Opened centred on the screen's work area.
  bool starts_centred = true;
  // Above every window that is not topmost, the active one among them.
  bool topmost = false;
  // The window becomes the active one when it is shown with the focus or
  // clicked; False: never, the window that has the focus keeps it.
  bool takes_focus = true;
  // The window only carries the form's controls: it is never shown, whatever
  // the form asks.
  bool never_shown = false;
};

}  // namespace module
