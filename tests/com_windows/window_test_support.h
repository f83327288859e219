#pragma once
// What the tests of the command's Win32 windows share: a command session on
// the substitute host whose forms the Win32 binding renders, a visible
// window that stands for the host's drawing window and holds the focus, and
// dispatching the thread's messages with a deadline.
#include <chrono>
#include <functional>

#include "com/windows/win32_window_binding.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/windows_header.h"
#include "support/session_fixture.h"

namespace com_windows_testing {

// Dispatches this thread's messages until `done` holds or `limit` passed;
// returns whether `done` held.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// Dispatches what is queued now.
void Pump();

// The host's drawing window: a visible top-level window that has the focus
// when the test begins.
class DrawingWindow {
 public:
  DrawingWindow();
  ~DrawingWindow();
  DrawingWindow(const DrawingWindow&) = delete;
  DrawingWindow& operator=(const DrawingWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// Declared before the session, so that the windows outlive the forms.
struct WindowServices {
  platform::win32::Win32Screen win32_screen;
  com::windows::Win32WindowBinding binding{win32_screen};
  DrawingWindow drawing;
};

// A command session on a small drawing whose windows are Win32 windows.
class WindowSession : public WindowServices, public testing_support::SessionFixture {
 public:
  WindowSession();
};

}  // namespace com_windows_testing
