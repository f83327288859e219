// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one window class behind every window of the command that is not a
// standard control: the top-level windows of the forms and the containers
// (panels, frames) inside them. Each window hands its messages to the
// handler it was created with.
#include <string>

#include "windows/services/windows_header.h"

namespace windows::views {

// What a window of the class does with its messages. The handler outlives
// its window.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  // Answers `message` for `window`; what it does not answer goes on to
  // DefWindowProcW.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) = 0;
};

// The command's library (or program) that holds this code: the instance its
// window classes are registered with.
HINSTANCE ThisModule();

// The window class, registered while an instance lives (the binding holds
// one): a library's classes outlive its unloading unless they are
// unregistered.
class WindowClass {
 public:
  WindowClass();
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
};

// Creates a window of the class whose messages go to `handler`. Throws
// std::runtime_error with the system's reason when Windows refuses.
HWND CreateHandledWindow(WindowHandler& handler, DWORD ex_style, DWORD style, HWND parent,
                         const RECT& place);

// Creates a standard control (`window_class` such as L"BUTTON"). Throws as
// above.
HWND CreateControlWindow(const wchar_t* window_class, DWORD ex_style, DWORD style, HWND parent,
                         const RECT& place);

// The name of the model a window shows (a form's or a control's, with a
// control array's index as in "cmdCancel_1"), kept on the window so that
// a driver finds controls as the models name them. `name` must outlive the
// window's property (until ClearModelName or the window's end).
void SetModelName(HWND window, const std::wstring& name);
void ClearModelName(HWND window);
// The model name of `window`; empty for a window that has none.
std::wstring ModelNameOf(HWND window);

}  // namespace windows::views
