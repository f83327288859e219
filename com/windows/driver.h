#pragma once
// Works the command's Win32 windows as a user would, through the real window
// messages, and reads back what their controls hold: for tests and for the
// Windows test host, which prints its transcript from what the windows
// show. Windows and controls are found by their models' names ("frmEditURL",
// "txtHyperlink", "cmdCancel_1"); texts are UTF-8 and text offsets count
// UTF-8 bytes, as the models count them.
//
// Every call is made on the thread that runs the windows. Calls that act
// return once the controls and the form's handlers have answered: they send
// their messages (SendMessageW), so the form has changed when they return.
#include <string>
#include <string_view>

#include "platform/win32/windows_header.h"

namespace com::windows::driver {

// The top-level window of this process named `form` ("frmToolTip",
// "frmEditURL", "frmHyperlinks"), shown or not; none when there is none.
HWND FindForm(std::string_view form);
// The control named `control` inside `form_window`; none when it has none.
HWND FindControl(HWND form_window, std::string_view control);
// The model name a window carries; empty for none.
std::string NameOf(HWND window);

// What WM_GETTEXT gives.
std::string Text(HWND window);
// Whether the window and every window around it is visible.
bool Shown(HWND window);

}  // namespace com::windows::driver
