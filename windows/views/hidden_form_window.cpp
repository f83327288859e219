// SPDX-License-Identifier: Apache-2.0
#include "windows/views/hidden_form_window.h"

#include "windows/services/wide_text.h"

namespace windows::views {

HiddenFormWindow::HiddenFormWindow(module::Form& form) : form_(form) {
  // Not visible; a tool window is left out of the task bar.
  const module::WindowStyle style = form.Style();
  const DWORD ex_style = style.show_in_taskbar ? 0 : WS_EX_TOOLWINDOW;
  const DWORD frame = style.title_bar ? WS_CAPTION | WS_SYSMENU : 0;
  window_ = CreateHandledWindow(*this, ex_style, WS_OVERLAPPED | frame, nullptr, RECT{0, 0, 1, 1});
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
