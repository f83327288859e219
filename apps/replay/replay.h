// SPDX-License-Identifier: Apache-2.0
#pragma once
// One replay of a session script against the substitute host, whatever
// loads the command: the drawings opened, the command started, the steps in
// script order with the menus they open answered from the queue, and each
// failure located by its script line. Starting the command, the pointer's
// screen, the timers and the link editor are the program's (ReplayFrontEnd).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "apps/replay/script.h"
#include "apps/replay/step_interpreter.h"
#include "apps/replay/transcript.h"
#include "platform/scripted/scripted_dialogs.h"
#include "substitute/host.h"

namespace replay {

class Replay : public ReplayFrontEnd {
 public:
  // The transcript goes to `out`, run-time failures and drawings that
  // cannot be opened to `err`; paths inside `base_folder` (empty: the
  // working folder) are shown relative to it.
  Replay(const Script& script, std::ostream& out, std::ostream& err, std::string base_folder);
  ~Replay() override;

  // Opens `drawings`, starts the command, replays the script and returns an
  // exit code (options.h). Call it once the program's host is made.
  int Run(const std::vector<std::string>& drawings);

 protected:
  // The program's substitute host, alive from the subclass's construction.
  virtual substitute::Host& Host() = 0;
  // Whether the program still holds the command's class, and dropping it
  // (the host has ended the command).
  virtual bool HoldsCommand() const = 0;
  virtual void ReleaseCommand() = 0;

  // Watches the host (transcript lines, menus) from now until Unwatch;
  // the subclass calls both, once its host is made and before it goes.
  void Watch();
  void Unwatch();

  // Runs one step, with its echo line, then StepRan.
  void RunScriptStep(const Step& step);
  // After each step that did not fail, before what it left queued runs:
  // for the effects a program learns of only once the step is over.
  virtual void StepRan() {}
  // A failure met where it cannot be thrown (inside a command's handler,
  // which would take it for its own): kept, and raised once the step that
  // ran the handler is over. The first one counts.
  void Defer(int line, std::string message);
  bool Deferred() const { return answer_failure_.has_value(); }
  // A modal dialog's loop: runs the steps that follow while `shown` holds,
  // `after` after each one. A step that fails, or the end of the script
  // (located at the line that showed the dialog), ends it with the failure
  // deferred; the caller then gives up on the dialog.
  void RunStepsWhile(const std::function<bool()>& shown, const std::function<void()>& after);
  // The steps not yet run, for a modal loop that runs them.
  bool StepsLeft() const { return next_step_ < script_.steps.size(); }
  const Step& TakeStep() { return script_.steps[next_step_++]; }
  int CurrentLine() const { return current_line_; }

  Transcript& Lines() { return transcript_; }
  platform::scripted::ScriptedDialogs& Dialogs() { return dialogs_; }
  QueuedAnswers& Queued() { return queued_; }

  // Shows the menu the command asked for and returns the item chosen (0:
  // dismissed). Here the menu is answered as it was asked; a program that
  // shows it on screen answers what the screen shows, through Choose.
  virtual std::int32_t ShowMenu(const substitute::Menu& asked) { return Choose(asked); }
  // The oldest queued answer applied to `menu`: the item id, 0 to dismiss.
  // A menu without an answer queued, or one that the answer does not fit,
  // gets a remark on the transcript's next menu.
  std::int32_t Choose(const substitute::Menu& menu);

 private:
  void AfterStep();
  std::string Located(int line) const;

  const Script& script_;
  std::ostream& err_;
  Transcript transcript_;
  platform::scripted::ScriptedDialogs dialogs_;
  QueuedAnswers queued_;
  std::optional<StepInterpreter> steps_;
  std::size_t next_step_ = 0;
  std::optional<std::pair<int, std::string>> answer_failure_;
  int current_line_ = 0;
};

}  // namespace replay
