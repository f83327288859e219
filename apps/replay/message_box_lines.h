// SPDX-License-Identifier: Apache-2.0
#pragma once
// The standard dialogs in the transcript, whoever shows them: a message box
// with its title, icon, buttons, text and the answer it got; the open-file
// dialog with its title, flags, filter, proposed file and the file it gave.
#include <optional>
#include <string>

#include "apps/replay/transcript.h"
#include "platform/dialogs.h"

namespace replay {

// How the transcript names message-box buttons and answers.
std::string ButtonsName(platform::MessageButtons buttons);
std::string AnswerName(platform::MessageAnswer answer);
// Whether `answer` is one of the buttons.
bool IsButtonOf(platform::MessageAnswer answer, platform::MessageButtons buttons);

// Prints a message box with the answer it got; `remark` (may be empty)
// follows the answer in parentheses.
void PrintMessageBox(Transcript& transcript, const std::string& text, const std::string& title,
                     platform::MessageButtons buttons, platform::MessageIcon icon,
                     platform::MessageAnswer answer, const std::string& remark);
// Prints the open-file dialog as `shown` describes it, with the file it
// gave (none: cancelled); `remark` (may be empty) follows the answer.
void PrintFileDialog(Transcript& transcript, const platform::OpenFileRequest& shown,
                     const std::optional<std::string>& file, const std::string& remark);
// `line` with `remark` in parentheses after it, when there is one.
std::string Remarked(std::string line, const std::string& remark);

}  // namespace replay
