// SPDX-License-Identifier: Apache-2.0
#pragma once
// The desktop's standard dialogs on Windows: MessageBoxW and the common
// open-file dialog (GetOpenFileNameW), each modal to the thread's active
// window (the link editor while it asks).
#include "platform/dialogs.h"

namespace platform::win32 {

class Win32Dialogs : public Dialogs {
 public:
  // The box with the buttons and icon asked for. A box the system cannot
  // show (no desktop) declines as a box nobody answers does: No, or Cancel
  // when it has no No (Ok for a box with Ok alone).
  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons, MessageIcon icon) override;
  // The title, the filter ("description|patterns|..." in pairs), the
  // proposed file and the option flags exactly as asked; the path the user
  // chose as the dialog gives it, or none when cancelled or failed.
  std::optional<std::string> OpenFile(const OpenFileRequest& request) override;
};

// The filter of an open-file request in the dialog's form: each part of
// "description|patterns|..." ended by a NUL, the whole by a second NUL.
std::wstring FilterOf(const std::string& filter);

}  // namespace platform::win32
