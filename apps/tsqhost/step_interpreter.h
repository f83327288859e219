#pragma once
// What each script step does to the host and the command: pointer input,
// ticks, documents, sheets, expectations, the link editor's controls, and
// the answers queued for the menus and dialogs still to come.
#include <deque>

#include "apps/tsqhost/dialog_steps.h"
#include "apps/tsqhost/menu_answers.h"
#include "apps/tsqhost/script.h"
#include "apps/tsqhost/transcript.h"
#include "editor/frm_edit_url.h"
#include "platform/scripted/scripted_dialogs.h"
#include "wiring/command_wiring.h"

namespace tsqhost {

// The answers steps queue ahead of the menus, message boxes and file
// dialogs that take them, with their script lines, oldest first.
struct QueuedAnswers {
  AnswerQueue menus;
  std::deque<int> message_lines;  // parallel to the dialogs' queued answers
  std::deque<int> file_lines;     // parallel to the dialogs' queued files
};

class StepInterpreter {
 public:
  // Steps act on the command wired in `wiring`, note in `transcript`, and
  // queue message-box answers and files in `dialogs` and their lines in
  // `queued`; all of them outlive the interpreter.
  StepInterpreter(wiring::CommandWiring& wiring, Transcript& transcript,
                  platform::scripted::ScriptedDialogs& dialogs, QueuedAnswers& queued);

  // Carries out `step`. Throws StepFailure for a step that cannot be
  // carried out, and for any other failure it meets, with its message.
  void Run(const Step& step);

  // The link editor while it is shown modally, or null: the editor's steps
  // act on it, and the drawing takes no pointer input while it is shown.
  editor::frmEditURL* ShownDialog() const { return dialog_; }
  void SetShownDialog(editor::frmEditURL* dialog) { dialog_ = dialog; }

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
  void Do(const TypeStep& step, int line);
  void Do(const PressStep& step, int line);
  void Do(const CheckStep& step, int line);
  void Do(const KeyStep& step, int line);
  void Do(const SelectRowsStep& step, int line);
  void Do(const SelectSheetStep& step, int line);
  void Do(const AnswerStep& answer, int line);
  void Do(const FileStep& file, int line);

  // The shown link editor; throws StepFailure when none is shown.
  editor::frmEditURL& Dialog() const;
  struct Point {
    double x = 0.0;
    double y = 0.0;
    std::shared_ptr<host::GraphicObject> object;  // the object the step names, if any
  };
  Point PointOf(const Target& target);
  std::shared_ptr<host::GraphicObject> FindObject(const std::string& id);
  std::shared_ptr<host::Document> FindDocument(const std::optional<std::string>& path);

  wiring::CommandWiring& wiring_;
  substitute::Host& host_;
  Transcript& transcript_;
  platform::scripted::ScriptedDialogs& dialogs_;
  QueuedAnswers& queued_;
  editor::frmEditURL* dialog_ = nullptr;
};

}  // namespace tsqhost
