// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's Win32 windows in the transcript: a hook on this thread's
// window procedures sees the tooltip window shown and hidden as it
// happens, and prints what the window itself shows (its label's text, its
// place and size in pixels), in the order of the other transcript lines.
// The link editor, message boxes and the file dialog are handed to their
// listeners as they appear.
#include <functional>

#include "apps/replay/transcript.h"
#include "windows/services/windows_header.h"

namespace windows::test_host {

class WindowWatch {
 public:
  // Watches the windows of the calling thread, printing to `transcript`;
  // throws std::runtime_error when the hook cannot be set.
  explicit WindowWatch(replay::Transcript& transcript);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Prints nothing from now on: the host is quitting, and its shutdown is
  // not part of the transcript.
  void Detach() { detached_ = true; }
  // Called with the link editor's window each time it appears, from inside
  // its showing: what it starts must wait for the dialog's own loop.
  void OnEditorShown(std::function<void(HWND)> shown) { editor_shown_ = std::move(shown); }
  // The same for a message box of the thread.
  void OnMessageBoxShown(std::function<void(HWND)> shown) { box_shown_ = std::move(shown); }
  // The same for an open-file dialog of the thread.
  void OnFileDialogShown(std::function<void(HWND)> shown) { file_dialog_shown_ = std::move(shown); }

 private:
  static LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wparam, LPARAM lparam);
  void Seen(HWND window, const WINDOWPOS& position);

  replay::Transcript& transcript_;
  HHOOK hook_ = nullptr;
  bool detached_ = false;
  std::function<void(HWND)> editor_shown_;
  std::function<void(HWND)> box_shown_;
  std::function<void(HWND)> file_dialog_shown_;
};

}  // namespace windows::test_host
