// SPDX-License-Identifier: Apache-2.0
#pragma once
// The desktop's standard dialogs: message boxes and the open-file dialog.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Critical };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct OpenFileRequest {
  std::string title;
  // Pairs of description and patterns, as "Drawings (*.tsq)|*.tsq|All files (*.*)|*.*".
  std::string filter;
  std::string initial_file;
  // The dialog's option flags, as the command passes them.
  std::int32_t flags = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Asks `text` with `title`; waits for the user's answer.
  virtual MessageAnswer MessageBox(const std::string& text, const std::string& title,
                                   MessageButtons buttons, MessageIcon icon) = 0;
  // The file the user chose, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> OpenFile(const OpenFileRequest& request) = 0;
};

}  // namespace platform
