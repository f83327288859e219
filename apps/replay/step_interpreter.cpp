// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/step_interpreter.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "apps/replay/screen_point.h"
#include "apps/replay/text_format.h"
#include "host/error.h"
#include "platform/path_text.h"

namespace replay {

namespace {

// Carries out script steps one at a time: Run sends a step either to the front end's link editor
// or to the Do overload for its type, and passes failures on as StepFailure. Pointer steps first
// go through PointOf, which resolves the target and tells the front end before the host is called.
// Answers to menus, message boxes and file dialogs are only queued here, so those steps must run
// before the step that raises the menu or dialog. Documents, sheets and objects are looked up
// afresh in the host for each step.
std::string NormalPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path given = platform::PathFromUtf8(path);
  // Resolves links and dots in the part of the path that exists, so a file not yet on disk is no
  // error; the error_code overload reports failure without throwing.
  std::filesystem::path full = std::filesystem::weakly_canonical(given, error);
  // The fallback is textual: the path is made absolute and its dots are folded, but symbolic links
  // stay unresolved.
  if (error) full = std::filesystem::absolute(given, error).lexically_normal();
  return platform::GenericUtf8FromPath(full);
}

}  // namespace

StepInterpreter::StepInterpreter(substitute::Host& host, ReplayFrontEnd& front_end,
                                 Transcript& transcript,
                                 platform::scripted::ScriptedDialogs& dialogs,
                                 QueuedAnswers& queued)
    : host_(host),
      front_end_(front_end),
      transcript_(transcript),
      dialogs_(dialogs),
      queued_(queued) {}

void StepInterpreter::Run(const Step& step) {
  try {
    RunUnguarded(step);
  } catch (const StepFailure&) {
    // This handler must stay first: StepFailure is itself a std::exception, and the next one would
    // build a new object from it.
    throw;
  } catch (const std::exception& error) {
    // host::Error included: its message names what failed.
    throw StepFailure(error.what());
  }
}

// The link editor's steps are the front end's, which shows the editor.
template <class Action>
constexpr bool kDialogStep =
    std::is_same_v<Action, TypeStep> || std::is_same_v<Action, PressStep> ||
    std::is_same_v<Action, CheckStep> || std::is_same_v<Action, KeyStep> ||
    std::is_same_v<Action, SelectRowsStep> || std::is_same_v<Action, SelectSheetStep>;

void StepInterpreter::RunUnguarded(const Step& step) {
  std::visit(
      [this, &step](const auto& action) {
        // The choice has to be made at compile time, because the link editor's step types have no
        // Do overload. A new step type needs either an overload or an entry in kDialogStep, or
        // this does not compile.
        if constexpr (kDialogStep<std::decay_t<decltype(action)>>) {
          front_end_.DriveDialog(step);
        } else {
          Do(action, step.line);
        }
      },
      step.action);
}

void StepInterpreter::Do(const MoveStep& move, int) {
  auto [x, y, object] = PointOf(move.target);
  // The object is non-null only when the script named one; a bare position is passed to the host
  // without it.
  if (object) {
    host_.MouseMove(x, y, object);
  } else {
    host_.MouseMove(x, y);
  }
}

void StepInterpreter::Do(const ClickStep& click, int) {
  auto [x, y, object] = PointOf(click.target);
  std::int16_t button = click.button == Button::kLeft ? host::kLeftButton : host::kRightButton;
  if (object) {
    host_.MouseClick(button, x, y, object);
  } else {
    host_.MouseClick(button, x, y);
  }
}

void StepInterpreter::Do(const TickStep& tick, int) {
  // One call per interval lets the host run its queue between ticks: `tick 3` makes three separate
  // calls, and a count of zero makes none.
  for (std::int32_t i = 0; i < tick.count; ++i) front_end_.Tick();
}

void StepInterpreter::Do(const ChooseStep& choose, int line) {
  queued_.menus.Push(choose.answer, line);
}

void StepInterpreter::Do(const CloseDocumentStep& close, int) {
  // A refused close is an outcome worth a transcript line, not a failure, so the step still
  // succeeds.
  if (!host_.CloseDocument(FindDocument(close.path))) transcript_.Line("close cancelled");
}

void StepInterpreter::Do(const CloseWindowStep&, int) {
  std::shared_ptr<host::Window> window = host_.Application()->ActiveWindow();
  if (!window) throw StepFailure("no window is open");
  if (!host_.CloseWindow(window)) transcript_.Line("close cancelled");
}

void StepInterpreter::Do(const SaveStep& save, int) { host_.SaveDocument(FindDocument(save.path)); }

void StepInterpreter::Do(const SaveCopyStep& save, int) {
  host_.SaveCopy(FindDocument(std::nullopt), save.path);
}

void StepInterpreter::Do(const OpenStep& open, int) { host_.OpenDocument(open.path); }

void StepInterpreter::Do(const SheetStep& wanted, int) {
  std::shared_ptr<host::Document> document = FindDocument(std::nullopt);
  // Names are collected during the search so that the failure can list them: for sheets A and B,
  // it ends in (it has "A", "B").
  std::string names;
  for (const auto& sheet : document->Sheets()) {
    if (sheet->Name() == wanted.name) {
      sheet->Activate();
      return;
    }
    names += (names.empty() ? "" : ", ") + Quoted(sheet->Name());
  }
  throw StepFailure("no sheet " + Quoted(wanted.name) + " in " +
                    transcript_.Path(document->FullName()) + " (it has " + names + ")");
}

void StepInterpreter::Do(const ActivateStep&, int) {
  if (!host_.CommandRunning()) throw StepFailure("no command is running");
  host_.ReactivateCommand();
}

void StepInterpreter::Do(const StartStep&, int) {
  if (host_.CommandRunning()) throw StepFailure("the command is still running");
  front_end_.StartCommand();
}

void StepInterpreter::Do(const EchoStep& echo, int) { transcript_.Line("# " + echo.text); }

void StepInterpreter::Do(const ExpectPromptStep& expected, int) {
  // The whole prompt must match exactly, blanks and case included; quoting both texts in the
  // message makes such differences visible.
  if (host_.StatusText() != expected.prompt) {
    throw StepFailure("expected the prompt " + Quoted(expected.prompt) + ", but it is " +
                      Quoted(host_.StatusText()));
  }
}

void StepInterpreter::Do(const ExpectCursorStep& expected, int) {
  if (host_.CursorId() != expected.cursor_id) {
    throw StepFailure("expected the cursor " + std::to_string(expected.cursor_id) + ", but it is " +
                      std::to_string(host_.CursorId()));
  }
}

void StepInterpreter::Do(const ExpectCommandStep& expected, int) {
  bool running = host_.CommandRunning();
  if (running != expected.running) {
    throw StepFailure(std::string("expected the command to be ") +
                      (expected.running ? "running" : "ended") + ", but it is " +
                      (running ? "running" : "ended"));
  }
}

void StepInterpreter::Do(const AnswerStep& answer, int line) {
  // The answer and its script line go into two queues that are matched by position, so both pushes
  // belong together.
  dialogs_.answers.push_back(answer.answer);
  queued_.message_lines.push_back(line);
}

void StepInterpreter::Do(const FileStep& file, int line) {
  // An empty optional is queued too: it stands for cancelling the dialog.
  dialogs_.files.push_back(file.file);
  queued_.file_lines.push_back(line);
}

// The screen's pointer moves with the host's, for the windows the command
// places beside it.
StepInterpreter::Point StepInterpreter::PointOf(const Target& target) {
  // Checked before anything else, so a refused step leaves the pointer where it was.
  if (front_end_.DialogShown()) {
    throw StepFailure("the link editor is shown: the drawing takes no pointer input");
  }
  Point point{target.x, target.y, nullptr};
  if (target.object) {
    point.object = FindObject(*target.object);
    // An object's centre replaces the target's own x and y, which count only when no object is
    // named.
    std::tie(point.x, point.y) = host_.CentreOf(point.object);
  }
  // Has to precede the host call made by the caller: the command may place windows beside the
  // pointer while it handles that event.
  front_end_.PointerAt(ScreenPointOf(point.x, point.y));
  return point;
}

std::shared_ptr<host::GraphicObject> StepInterpreter::FindObject(const std::string& id) {
  std::shared_ptr<host::GraphicObject> object = host_.FindObject(id);
  // Throwing here means callers never receive null, so a null object in a Point can only mean that
  // the step gave a position.
  if (!object) throw StepFailure("no object " + Quoted(id) + " on the active sheet");
  return object;
}

std::shared_ptr<host::Document> StepInterpreter::FindDocument(
    const std::optional<std::string>& path) {
  if (!path) {
    std::shared_ptr<host::Document> active = host_.Application()->ActiveDocument();
    if (!active) throw StepFailure("no document is open");
    return active;
  }
  // Both sides are normalised before comparing, so a relative or dotted path can match the full
  // name of an open document.
  std::string wanted = NormalPath(*path);
  for (const auto& document : host_.OpenDocuments()) {
    if (NormalPath(document->FullName()) == wanted) return document;
  }
  throw StepFailure("no open document " + Quoted(*path));
}

}  // namespace replay
