// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/replay.h"

#include <exception>
#include <filesystem>

#include "apps/replay/menu_answers.h"
#include "apps/replay/object_names.h"
#include "apps/replay/options.h"
#include "apps/replay/text_format.h"
#include "platform/path_text.h"

namespace replay {

namespace {

// Drives a script from start to finish: the drawings are opened, the command is started, and each
// step is run and then settled by AfterStep. Failures inside menus or modal loops are stored in
// one slot, answer_failure_, and rethrown by AfterStep, so Run has a single place that prints
// them. That message takes its line from current_line_, which therefore has to be set before a
// StepFailure is thrown. Watch and Unwatch frame the time in which the host reports to the
// transcript.
std::string BaseFolderOr(std::string base_folder) {
  if (!base_folder.empty()) return base_folder;
  std::error_code error;
  return platform::Utf8FromPath(std::filesystem::current_path(error));
}

}  // namespace

Replay::Replay(const Script& script, std::ostream& out, std::ostream& err, std::string base_folder)
    : script_(script),
      err_(err),
      transcript_(out, BaseFolderOr(std::move(base_folder)),
                  [this](const auto& object) { return ObjectIdOf(Host(), object); }) {}

Replay::~Replay() = default;

void Replay::Watch() {
  Host().AddObserver(&transcript_);
  Host().SetMenuChooser([this](const substitute::Menu& menu) { return ShowMenu(menu); });
}

void Replay::Unwatch() {
  // The host quits: nothing of the teardown is part of the transcript.
  Host().RemoveObserver(&transcript_);
  Host().SetMenuChooser({});
}

int Replay::Run(const std::vector<std::string>& drawings) {
  // Built here and not in the constructor, because Host() is virtual and only the finished
  // subclass can answer it.
  steps_.emplace(Host(), *this, transcript_, dialogs_, queued_);
  for (const std::string& drawing : drawings) {
    try {
      Host().OpenDocument(drawing);
    } catch (const std::exception& error) {
      err_ << "tsqhost: " << error.what() << '\n';
      return kExitDrawing;
    }
  }
  int status = kExitOk;
  try {
    StartCommand();
    AfterStep();
    while (StepsLeft()) {
      RunScriptStep(TakeStep());
      AfterStep();
    }
    // Reached only when every step ran. An answer still queued means the script expected a dialog
    // that did not come, so the line that queued it is blamed.
    if (!queued_.menus.Empty()) {
      current_line_ = queued_.menus.FrontLine();
      throw StepFailure("the answer was never used: no further menu was shown");
    }
    if (!queued_.message_lines.empty()) {
      current_line_ = queued_.message_lines.front();
      throw StepFailure("the answer was never used: no further message box was shown");
    }
    if (!queued_.file_lines.empty()) {
      current_line_ = queued_.file_lines.front();
      throw StepFailure("the file was never used: no further file dialog was shown");
    }
  } catch (const StepFailure& failure) {
    err_ << Located(current_line_) << failure.what() << '\n';
    status = kExitStepFailed;
  }
  // Checked only when no step failed, so a script failure is reported alone. No single line can be
  // named here, so only the file is.
  if (status == kExitOk && transcript_.HandlerFailures() > 0) {
    err_ << script_.file << ": " << transcript_.HandlerFailures()
         << " failure(s) escaped a command handler into the host\n";
    status = kExitStepFailed;
  }
  return status;
}

std::string Replay::Located(int line) const {
  return script_.file + ":" + std::to_string(line) + ": ";
}

// Runs what the step left queued, raises a failure that a menu answer met,
// and drops the command's class once the host has ended it.
void Replay::AfterStep() {
  // Queued work goes first because it may itself end the command, which the next line then
  // notices.
  Host().RunPending();
  if (HoldsCommand() && !Host().CommandRunning()) ReleaseCommand();
  if (answer_failure_) {
    auto [line, message] = std::move(*answer_failure_);
    // The slot is emptied before the throw, as a filled slot would make Choose dismiss later menus
    // and stop RunStepsWhile.
    answer_failure_.reset();
    current_line_ = line;
    throw StepFailure(message);
  }
}

void Replay::RunScriptStep(const Step& step) {
  current_line_ = step.line;
  if (!std::holds_alternative<EchoStep>(step.action)) transcript_.Line("> " + FormatStep(step));
  steps_->Run(step);
  StepRan();
}

void Replay::Defer(int line, std::string message) {
  if (!answer_failure_) answer_failure_.emplace(line, std::move(message));
}

std::int32_t Replay::Choose(const substitute::Menu& menu) {
  // With a failure already waiting, the menu is dismissed and no further answer is used up.
  if (answer_failure_) return 0;
  if (queued_.menus.Empty()) {
    transcript_.SetNextMenuRemark("no answer queued");
    return 0;
  }
  int line = 0;
  MenuChoice choice = queued_.menus.Answer(menu, line);
  if (choice.problem) {
    transcript_.SetNextMenuRemark(*choice.problem);
    answer_failure_.emplace(line, *choice.problem);
  }
  return choice.item_id;
}

void Replay::RunStepsWhile(const std::function<bool()>& shown,
                           const std::function<void()>& after) {
  const int opened_at = CurrentLine();
  while (shown() && !Deferred()) {
    if (!StepsLeft()) {
      Defer(opened_at, "the script ended while the link editor was shown");
      return;
    }
    const Step& step = TakeStep();
    try {
      RunScriptStep(step);
    } catch (const StepFailure& failure) {
      Defer(step.line, failure.what());
      return;
    } catch (const std::exception& failure) {
      // A modal loop may run inside a window's message dispatch, which
      // nothing may leave.
      Defer(step.line, failure.what());
      return;
    }
    after();
  }
}

}  // namespace replay
