/*
 * Keeps the thread's messages flowing while a test waits, and sets up the window and session that
 * the tests run on.
 */
#include "window_test_support.h"

namespace com_windows_testing {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Checked only after the condition fails, so even a zero limit tests it once.
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
  return true;
}

void Pump() {
  MSG message;
  // The null window handle takes messages for every window of this thread, and thread messages
  // too.
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

DrawingWindow::DrawingWindow() {
  window_ = ::CreateWindowExW(0, L"STATIC", L"drawing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                              640, 480, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SetForegroundWindow(window_);
  ::SetActiveWindow(window_);
  Pump();
}

DrawingWindow::~DrawingWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

WindowSession::WindowSession() {
  // Bound before Start, so the session's forms have their renderer from the outset.
  library.SetWindowBinding(&binding);
  Open(testing_support::SmallDrawing(), "plan.tsq");
  Start();
}

}  // namespace com_windows_testing
