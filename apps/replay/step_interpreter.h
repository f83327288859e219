// SPDX-License-Identifier: Apache-2.0
#pragma once
// What each script step does to the host and the command: pointer input,
// ticks, documents, sheets, expectations, the link editor's controls, and
// the answers queued for the menus and dialogs still to come.
#include <deque>
#include <memory>

#include "apps/replay/menu_answers.h"
#include "apps/replay/script.h"
#include "apps/replay/step_failure.h"
#include "apps/replay/transcript.h"
#include "platform/screen.h"
#include "platform/scripted/scripted_dialogs.h"
#include "substitute/host.h"

namespace replay {

// The answers steps queue ahead of the menus, message boxes and file
// dialogs that take them, with their script lines, oldest first.
struct QueuedAnswers {
  AnswerQueue menus;
  std::deque<int> message_lines;  // parallel to the dialogs' queued answers
  std::deque<int> file_lines;     // parallel to the dialogs' queued files
};

// What a step needs of the program that replays it, beyond the host: how
// the command is started, where the pointer is on the screen, the
// command's timers and the link editor, which each program runs its own way.
class ReplayFrontEnd {
 public:
  virtual ~ReplayFrontEnd() = default;
  // Starts the command on the drawing active now, with a new instance of
  // the command's class; the host runs its queue before this returns.
  virtual void StartCommand() = 0;
  // The pointer is now at `point` on the screen, for the windows the
  // command places beside it. Called before the host sees the move.
  virtual void PointerAt(platform::PixelPoint point) = 0;
  // Lets one timer interval pass: every running timer of the command ticks
  // once, and the host runs its queue.
  virtual void Tick() = 0;
  // Whether the link editor is shown (the drawing takes no pointer input).
  virtual bool DialogShown() const = 0;
  // Carries out one of the link editor's steps (type, press, check, key,
  // select) on the shown editor; throws StepFailure when none is shown or
  // the step cannot be carried out.
  virtual void DriveDialog(const Step& step) = 0;
};

class StepInterpreter {
 public:
  // Steps act on `host` and the command that `front_end` starts, note in
  // `transcript`, and queue message-box answers and files in `dialogs` and
  // their lines in `queued`; all of them outlive the interpreter.
  StepInterpreter(substitute::Host& host, ReplayFrontEnd& front_end, Transcript& transcript,
                  platform::scripted::ScriptedDialogs& dialogs, QueuedAnswers& queued);

  // Carries out `step`. Throws StepFailure for a step that cannot be
  // carried out, and for any other failure it meets, with its message.
  void Run(const Step& step);

 private:
  void RunUnguarded(const Step& step);
  void Do(const MoveStep& move, int line);
  void Do(const ClickStep& click, int line);
  void Do(const TickStep& tick, int line);
  void Do(const ChooseStep& choose, int line);
  void Do(const CloseDocumentStep& close, int line);
  void Do(const CloseWindowStep& close, int line);
  void Do(const SaveStep& save, int line);
  void Do(const SaveCopyStep& save, int line);
  void Do(const OpenStep& open, int line);
  void Do(const SheetStep& wanted, int line);
  void Do(const ActivateStep& activate, int line);
  void Do(const StartStep& start, int line);
  void Do(const EchoStep& echo, int line);
  void Do(const ExpectPromptStep& expected, int line);
  void Do(const ExpectCursorStep& expected, int line);
  void Do(const ExpectCommandStep& expected, int line);
  void Do(const AnswerStep& answer, int line);
  void Do(const FileStep& file, int line);

  struct Point {
    double x = 0.0;
    double y = 0.0;
    std::shared_ptr<host::GraphicObject> object;  // the object the step names, if any
  };
  Point PointOf(const Target& target);
  std::shared_ptr<host::GraphicObject> FindObject(const std::string& id);
  std::shared_ptr<host::Document> FindDocument(const std::optional<std::string>& path);

  substitute::Host& host_;
  ReplayFrontEnd& front_end_;
  Transcript& transcript_;
  platform::scripted::ScriptedDialogs& dialogs_;
  QueuedAnswers& queued_;
};

}  // namespace replay
