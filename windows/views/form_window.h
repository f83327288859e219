// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Win32 window of one form, made by the window binding when the form
// first needs one and kept for the binding's life. It holds no reference to
// the form between calls, as forms come and go with the command.
#include "module/form.h"
#include "windows/services/windows_header.h"

namespace windows::views {

class FormWindow {
 public:
  virtual ~FormWindow() = default;
  // Draws `form`'s model and shows the window; `activate` False leaves the
  // focus where it is. The form is the library's: the window may feed the
  // user's input back into it while it is shown.
  virtual void Show(module::Form& form, bool activate) = 0;
  virtual void Hide() = 0;
  // The top-level window (created with the view), for modality, for the
  // host's controls and for drivers.
  virtual HWND Window() const = 0;
};

}  // namespace windows::views
