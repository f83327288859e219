#pragma once
// The command's Win32 windows in the transcript: a hook on this thread's
// window procedures sees the tooltip window shown and hidden as it
// happens, and prints what the window itself shows (its label's text, its
// place and size in pixels), in the order of the other transcript lines.
#include "apps/replay/transcript.h"
#include "platform/win32/windows_header.h"

namespace tsqhost::win {

class WindowWatch {
 public:
  // Watches the windows of the calling thread, printing to `transcript`;
  // throws std::runtime_error when the hook cannot be set.
  explicit WindowWatch(Transcript& transcript);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Prints nothing from now on: the host is quitting, and its shutdown is
  // not part of the transcript.
  void Detach() { detached_ = true; }

 private:
  static LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wparam, LPARAM lparam);
  void Seen(HWND window, const WINDOWPOS& position);

  Transcript& transcript_;
  HHOOK hook_ = nullptr;
  bool detached_ = false;
};

}  // namespace tsqhost::win
