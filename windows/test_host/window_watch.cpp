// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/window_watch.h"

#include <stdexcept>

#include "windows/services/system_error.h"
#include "windows/views/driver.h"

namespace windows::test_host {

namespace {

// One watch per thread: the hook procedure finds it here.
thread_local WindowWatch* watching = nullptr;

}  // namespace

WindowWatch::WindowWatch(replay::Transcript& transcript) : transcript_(transcript) {
  // The hook runs after a window procedure has handled a sent message, so a window seen here has
  // already taken its new state. Naming the current thread limits the hook to this thread's
  // windows and needs no module handle.
  hook_ = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &WindowWatch::AfterWindowProcedure, nullptr,
                              ::GetCurrentThreadId());
  if (hook_ == nullptr) {
    throw std::runtime_error("cannot watch the command's windows: " +
                             platform::win32::SystemErrorText(::GetLastError()));
  }
  // Set only once the hook is in place: when the constructor throws, the destructor does not run,
  // and nothing would clear a pointer to the failed watch.
  watching = this;
}

WindowWatch::~WindowWatch() {
  // Cleared before the hook goes, so a call that still arrives finds no watch and is only passed
  // on.
  watching = nullptr;
  ::UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK WindowWatch::AfterWindowProcedure(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && watching != nullptr) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    if (call->message == WM_WINDOWPOSCHANGED && call->lParam != 0) {
      watching->Seen(call->hwnd, *reinterpret_cast<const WINDOWPOS*>(call->lParam));
    }
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

void WindowWatch::Seen(HWND window, const WINDOWPOS& position) {
  // Plain moves and resizes carry neither flag and are dropped here. After Detach the listeners
  // are not called either.
  if (detached_ || (position.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) == 0) return;
  // The file dialog first: it is of the standard dialog class too, and
  // its many controls may carry any id.
  if ((position.flags & SWP_SHOWWINDOW) && file_dialog_shown_ &&
      windows::views::driver::IsFileDialog(window)) {
    file_dialog_shown_(window);
    return;
  }
  // A message box: the standard dialog class with the box's text static.
  if ((position.flags & SWP_SHOWWINDOW) && box_shown_ &&
      windows::views::driver::FindStandardDialog() == window && ::GetDlgItem(window, 0xFFFF)) {
    box_shown_(window);
    return;
  }
  const std::string name = windows::views::driver::NameOf(window);
  if (name == "frmEditURL") {
    if ((position.flags & SWP_SHOWWINDOW) && editor_shown_) editor_shown_(window);
    return;
  }
  if (name != "frmToolTip") return;
  if (position.flags & SWP_HIDEWINDOW) {
    transcript_.TooltipHidden();
    return;
  }
  RECT area{};
  ::GetWindowRect(window, &area);
  HWND label = windows::views::driver::FindControl(window, "Label1");
  // The rectangle holds edges while the transcript takes a size: edges at 100 and 180 make a width
  // of 80. A tooltip without its label is still printed, with empty text.
  transcript_.TooltipShown(label ? windows::views::driver::Text(label) : std::string(), area.left,
                           area.top, area.right - area.left, area.bottom - area.top,
                           ::GetActiveWindow() == window);
}

}  // namespace windows::test_host
