#pragma once
// The standard dialogs in the transcript, whoever shows them: a message box
// with its title, icon, buttons, text and the answer it got.
#include <string>

#include "apps/replay/transcript.h"
#include "platform/dialogs.h"

namespace tsqhost {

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
// `line` with `remark` in parentheses after it, when there is one.
std::string Remarked(std::string line, const std::string& remark);

}  // namespace tsqhost
