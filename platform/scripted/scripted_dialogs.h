#pragma once
// Standard dialogs without a display: each question takes the next queued
// answer; with none queued a message box declines (No, or Cancel) and the
// file dialog is cancelled. What was asked is kept for the front end.
#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace platform::scripted {

class ScriptedDialogs : public Dialogs {
 public:
  struct Question {
    std::string text;
    std::string title;
    MessageButtons buttons;
    MessageIcon icon;
  };

  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons, MessageIcon icon) override {
    questions.push_back({text, title, buttons, icon});
    if (!answers.empty()) {
      MessageAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::No
           : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                            : MessageAnswer::Cancel;
  }

  std::optional<std::string> OpenFile(const OpenFileRequest& request) override {
    file_requests.push_back(request);
    if (files.empty()) return std::nullopt;
    std::optional<std::string> file = files.front();
    files.pop_front();
    return file;
  }

  std::deque<MessageAnswer> answers;
  // Files chosen in turn; a none entry cancels that dialog.
  std::deque<std::optional<std::string>> files;
  std::vector<Question> questions;
  std::vector<OpenFileRequest> file_requests;
};

}  // namespace platform::scripted
