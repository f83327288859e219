// SPDX-License-Identifier: Apache-2.0
#pragma once
// Standard dialogs without a display: each question takes the next queued
// answer; with none queued a message box declines (No, or Cancel) and the
// file dialog is cancelled. What was asked is kept for the front end, and a
// listener, when set, hears each question with the answer it got.
#include <deque>
#include <functional>
#include <optional>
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

  // Hears a message box once it is answered; `queued` False: no answer was
  // queued and the box declined.
  using MessageListener =
      std::function<void(const Question& question, MessageAnswer answer, bool queued)>;
  // Hears a file dialog once it is answered; none: cancelled.
  using FileListener = std::function<void(const OpenFileRequest& request,
                                          const std::optional<std::string>& file, bool queued)>;

  MessageAnswer MessageBox(const std::string& text, const std::string& title,
                           MessageButtons buttons, MessageIcon icon) override {
    questions.push_back({text, title, buttons, icon});
    bool queued = !answers.empty();
    MessageAnswer answer = Declined(buttons);
    if (queued) {
      answer = answers.front();
      answers.pop_front();
    }
    if (on_message) on_message(questions.back(), answer, queued);
    return answer;
  }

  std::optional<std::string> OpenFile(const OpenFileRequest& request) override {
    file_requests.push_back(request);
    bool queued = !files.empty();
    std::optional<std::string> file;
    if (queued) {
      file = files.front();
      files.pop_front();
    }
    if (on_file) on_file(request, file, queued);
    return file;
  }

  // The answer of a box that nobody answers: the button that declines.
  static MessageAnswer Declined(MessageButtons buttons) {
    return buttons == MessageButtons::YesNo ? MessageAnswer::No
           : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                            : MessageAnswer::Cancel;
  }

  std::deque<MessageAnswer> answers;
  // Files chosen in turn; a none entry cancels that dialog.
  std::deque<std::optional<std::string>> files;
  std::vector<Question> questions;
  std::vector<OpenFileRequest> file_requests;
  MessageListener on_message;
  FileListener on_file;
};

}  // namespace platform::scripted
