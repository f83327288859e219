// SPDX-License-Identifier: Apache-2.0
#include "windows/views/hidden_form_window.h"

#include "windows/services/wide_text.h"

namespace windows::views {

HiddenFormWindow::HiddenFormWindow(module::Form& form) : form_(form) {
  // Not visible, not in the task bar; a caption and a window menu as any
  // form has.
  window_ = CreateHandledWindow(*this, WS_EX_TOOLWINDOW, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                nullptr, RECT{0, 0, 1, 1});
  SetModelName(window_, name_);
  ::SetWindowTextW(window_, platform::win32::Widen(form.Caption()).c_str());
}

HiddenFormWindow::~HiddenFormWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

void HiddenFormWindow::Show(module::Form& form, bool /*activate*/) {
  ::SetWindowTextW(window_, platform::win32::Widen(form.Caption()).c_str());
}

LRESULT HiddenFormWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CLOSE) {
    // The form decides; the window itself stays for the host's controls.
    form_.Unload(module::UnloadMode::FormControlMenu);
    return 0;
  }
  if (message == WM_NCDESTROY) window_ = nullptr;
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace windows::views
