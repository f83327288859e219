#include "apps/tsqhost/session_runner.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "apps/tsqhost/dialog_steps.h"
#include "apps/tsqhost/menu_answers.h"
#include "apps/tsqhost/object_names.h"
#include "apps/tsqhost/options.h"
#include "apps/tsqhost/text_format.h"
#include "apps/tsqhost/transcript.h"
#include "apps/tsqhost/window_transcript.h"
#include "editor/frm_edit_url.h"
#include "host/error.h"
#include "platform/posix/posix_platform.h"
#include "platform/scripted/scripted_dialogs.h"
#include "platform/scripted/scripted_processes.h"
#include "platform/scripted/scripted_screen.h"
#include "wiring/command_wiring.h"

namespace tsqhost {

namespace {

std::string NormalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
  if (error) full = std::filesystem::absolute(path, error).lexically_normal();
  return full.generic_string();
}

class Session {
 public:
  Session(const SessionConfig& config, const Script& script, std::ostream& out, std::ostream& err)
      : config_(config),
        script_(script),
        err_(err),
        transcript_(out, BaseFolder(config), [this](const auto& object) { return Name(object); }),
        wiring_(WiringFor(config)),
        windows_(wiring_.MakeWindowBinding<WindowTranscript>(transcript_, screen_)) {
    // A replay never starts a program: the launcher only records it, the
    // option's web program or else the desktop's default one.
    platform_.SetProcesses(launcher_);
    std::string web_program = config.web_program;
    if (web_program.empty()) {
      if (auto application = platform::posix::DefaultApplicationFor(".htm")) {
        web_program = application->program;
      }
    }
    if (!web_program.empty()) web_programs_.Register(".htm", web_program);
    platform_.SetFileAssociations(web_programs_);
    // Message boxes and the file dialog take the script's queued answers.
    dialogs_.on_message = [this](const auto& question, auto answer, bool queued) {
      MessageAnswered(question, answer, queued);
    };
    dialogs_.on_file = [this](const auto& request, const auto& file, bool queued) {
      FileAnswered(request, file, queued);
    };
    platform_.SetDialogs(dialogs_);
    windows_.SetModalRunner([this](module::Form& form) { RunModal(form); });
    host_.AddObserver(&transcript_);
    host_.SetMenuChooser([this](const substitute::Menu& menu) { return Choose(menu); });
  }

  ~Session() {
    // The host quits: nothing of the teardown is part of the transcript.
    host_.RemoveObserver(&transcript_);
    windows_.Detach();
    windows_.SetModalRunner({});
    dialogs_.on_message = {};
    dialogs_.on_file = {};
    host_.SetMenuChooser({});
    wiring_.ReleaseCommand();
  }

  int Run() {
    for (const std::string& drawing : config_.drawings) {
      try {
        host_.OpenDocument(drawing);
      } catch (const std::exception& error) {
        err_ << "tsqhost: " << error.what() << '\n';
        return kExitDrawing;
      }
    }
    int status = kExitOk;
    try {
      StartCommand();
      AfterStep();
      while (next_step_ < script_.steps.size()) {
        RunScriptStep(script_.steps[next_step_++]);
        AfterStep();
      }
      if (!answers_.Empty()) {
        current_line_ = answers_.FrontLine();
        throw StepFailure("the answer was never used: no further menu was shown");
      }
      if (!message_lines_.empty()) {
        current_line_ = message_lines_.front();
        throw StepFailure("the answer was never used: no further message box was shown");
      }
      if (!file_lines_.empty()) {
        current_line_ = file_lines_.front();
        throw StepFailure("the file was never used: no further file dialog was shown");
      }
    } catch (const StepFailure& failure) {
      err_ << Located(current_line_) << failure.what() << '\n';
      status = kExitStepFailed;
    }
    if (status == kExitOk && transcript_.HandlerFailures() > 0) {
      err_ << script_.file << ": " << transcript_.HandlerFailures()
           << " failure(s) escaped a command handler into the host\n";
      status = kExitStepFailed;
    }
    return status;
  }

 private:
  static wiring::WiringOptions WiringFor(const SessionConfig& config) {
    wiring::WiringOptions options;
    options.host = config.host;
    options.files = platform::posix::ProgramFilesIn(config.module_folder);
    return options;
  }

  static std::string BaseFolder(const SessionConfig& config) {
    if (!config.base_folder.empty()) return config.base_folder;
    std::error_code error;
    return std::filesystem::current_path(error).string();
  }

  // The registered command that names `program`: in quotes when it holds
  // a blank, so that the whole of it is the program.
  std::string Located(int line) const { return script_.file + ":" + std::to_string(line) + ": "; }

  std::string Name(const std::shared_ptr<host::GraphicObject>& object) {
    return ObjectIdOf(host_, object);
  }

  void StartCommand() { wiring_.StartCommand(); }

  // Runs what the step left queued, raises a failure that a menu answer
  // met, and drops the command's class once the host has ended it.
  void AfterStep() {
    host_.RunPending();
    if (wiring_.Command() && !host_.CommandRunning()) wiring_.ReleaseCommand();
    if (answer_failure_) {
      auto [line, message] = std::move(*answer_failure_);
      answer_failure_.reset();
      current_line_ = line;
      throw StepFailure(message);
    }
  }

  void RunScriptStep(const Step& step) {
    current_line_ = step.line;
    if (!std::holds_alternative<EchoStep>(step.action)) transcript_.Line("> " + FormatStep(step));
    RunStep(step);
  }

  // A failure met where it cannot be thrown (inside a command's handler,
  // which would take it for its own): kept, and raised once the step that
  // ran the handler is over. The first one counts.
  void Defer(int line, std::string message) {
    if (!answer_failure_) answer_failure_.emplace(line, std::move(message));
  }

  // The link editor is shown modally: the following steps run while it
  // waits, until it is hidden or unloaded. A step that fails, or the end of
  // the script, gives up on the dialog: it is hidden without its handlers.
  void RunModal(module::Form& form) {
    auto* dialog = dynamic_cast<editor::frmEditURL*>(&form);
    if (dialog == nullptr) {
      form.Hide();
      return;
    }
    const int opened_at = current_line_;
    editor::frmEditURL* outer = dialog_;
    dialog_ = dialog;
    while (form.Visible() && !answer_failure_) {
      if (next_step_ == script_.steps.size()) {
        Defer(opened_at, "the script ended while the link editor was shown");
        break;
      }
      const Step& step = script_.steps[next_step_++];
      try {
        RunScriptStep(step);
      } catch (const StepFailure& failure) {
        Defer(step.line, failure.what());
        break;
      }
      // The event loop runs on while the dialog waits.
      host_.RunPending();
      windows_.DialogChanged(*dialog);
    }
    dialog_ = outer;
    if (form.Visible()) form.Hide();
  }

  void MessageAnswered(const platform::scripted::ScriptedDialogs::Question& question,
                       platform::MessageAnswer answer, bool queued) {
    std::string remark;
    if (!queued) {
      remark = "no answer queued";
    } else {
      int line = message_lines_.front();
      message_lines_.pop_front();
      if (!IsButtonOf(answer, question.buttons)) {
        remark = "not a button of this box";
        Defer(line, "the answer " + AnswerName(answer) + " is not a button of the message box (" +
                        ButtonsName(question.buttons) + ")");
      }
    }
    windows_.MessageBoxShown(question.text, question.title, question.buttons, question.icon, answer,
                             remark);
  }

  void FileAnswered(const platform::OpenFileRequest& request,
                    const std::optional<std::string>& file, bool queued) {
    if (queued) file_lines_.pop_front();
    windows_.FileDialogShown(request, file, queued ? "" : "no answer queued");
  }

  // The link editor while it is shown modally.
  editor::frmEditURL& ShownDialog() {
    if (dialog_ == nullptr || !dialog_->Visible()) throw StepFailure("no dialog is shown");
    return *dialog_;
  }

  std::int32_t Choose(const substitute::Menu& menu) {
    if (answer_failure_) return 0;
    if (answers_.Empty()) {
      transcript_.SetNextMenuRemark("no answer queued");
      return 0;
    }
    int line = 0;
    MenuChoice choice = answers_.Answer(menu, line);
    if (choice.problem) {
      transcript_.SetNextMenuRemark(*choice.problem);
      answer_failure_.emplace(line, *choice.problem);
    }
    return choice.item_id;
  }

  std::shared_ptr<host::GraphicObject> FindObject(const std::string& id) {
    std::shared_ptr<host::GraphicObject> object = host_.FindObject(id);
    if (!object) throw StepFailure("no object " + Quoted(id) + " on the active sheet");
    return object;
  }

  std::shared_ptr<host::Document> FindDocument(const std::optional<std::string>& path) {
    if (!path) {
      std::shared_ptr<host::Document> active = host_.Application()->ActiveDocument();
      if (!active) throw StepFailure("no document is open");
      return active;
    }
    std::string wanted = NormalPath(*path);
    for (const auto& document : host_.OpenDocuments()) {
      if (NormalPath(document->FullName()) == wanted) return document;
    }
    throw StepFailure("no open document " + Quoted(*path));
  }

  void RunStep(const Step& step) {
    try {
      RunStepUnguarded(step);
    } catch (const StepFailure&) {
      throw;
    } catch (const std::exception& error) {
      // host::Error included: its message names what failed.
      throw StepFailure(error.what());
    }
  }

  void RunStepUnguarded(const Step& step) {
    std::visit([this, &step](const auto& action) { Do(action, step.line); }, step.action);
  }

  // What each step does, by its kind.
  void Do(const MoveStep& move, int) {
    auto [x, y, object] = Point(move.target);
    if (object) {
      host_.MouseMove(x, y, object);
    } else {
      host_.MouseMove(x, y);
    }
  }

  void Do(const ClickStep& click, int) {
    auto [x, y, object] = Point(click.target);
    std::int16_t button = click.button == Button::kLeft ? host::kLeftButton : host::kRightButton;
    if (object) {
      host_.MouseClick(button, x, y, object);
    } else {
      host_.MouseClick(button, x, y);
    }
  }

  void Do(const TickStep& tick, int) {
    for (std::int32_t i = 0; i < tick.count; ++i) host_.Tick();
  }

  void Do(const ChooseStep& choose, int line) { answers_.Push(choose.answer, line); }

  void Do(const CloseDocumentStep& close, int) {
    if (!host_.CloseDocument(FindDocument(close.path))) transcript_.Line("close cancelled");
  }

  void Do(const CloseWindowStep&, int) {
    std::shared_ptr<host::Window> window = host_.Application()->ActiveWindow();
    if (!window) throw StepFailure("no window is open");
    if (!host_.CloseWindow(window)) transcript_.Line("close cancelled");
  }

  void Do(const SaveStep& save, int) { host_.SaveDocument(FindDocument(save.path)); }

  void Do(const SaveCopyStep& save, int) { host_.SaveCopy(FindDocument(std::nullopt), save.path); }

  void Do(const OpenStep& open, int) { host_.OpenDocument(open.path); }

  void Do(const SheetStep& wanted, int) {
    std::shared_ptr<host::Document> document = FindDocument(std::nullopt);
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

  void Do(const ActivateStep&, int) {
    if (!host_.CommandRunning()) throw StepFailure("no command is running");
    host_.ReactivateCommand();
  }

  void Do(const StartStep&, int) {
    if (host_.CommandRunning()) throw StepFailure("the command is still running");
    StartCommand();
  }

  void Do(const EchoStep& echo, int) { transcript_.Line("# " + echo.text); }

  void Do(const ExpectPromptStep& expected, int) {
    if (host_.StatusText() != expected.prompt) {
      throw StepFailure("expected the prompt " + Quoted(expected.prompt) + ", but it is " +
                        Quoted(host_.StatusText()));
    }
  }

  void Do(const ExpectCursorStep& expected, int) {
    if (host_.CursorId() != expected.cursor_id) {
      throw StepFailure("expected the cursor " + std::to_string(expected.cursor_id) +
                        ", but it is " + std::to_string(host_.CursorId()));
    }
  }

  void Do(const ExpectCommandStep& expected, int) {
    bool running = host_.CommandRunning();
    if (running != expected.running) {
      throw StepFailure(std::string("expected the command to be ") +
                        (expected.running ? "running" : "ended") + ", but it is " +
                        (running ? "running" : "ended"));
    }
  }

  void Do(const TypeStep& step, int) { DriveDialog(ShownDialog(), step); }
  void Do(const PressStep& step, int) { DriveDialog(ShownDialog(), step); }
  void Do(const CheckStep& step, int) { DriveDialog(ShownDialog(), step); }
  void Do(const KeyStep& step, int) { DriveDialog(ShownDialog(), step); }
  void Do(const SelectRowsStep& step, int) { DriveDialog(ShownDialog(), step); }
  void Do(const SelectSheetStep& step, int) { DriveDialog(ShownDialog(), step); }

  void Do(const AnswerStep& answer, int line) {
    dialogs_.answers.push_back(answer.answer);
    message_lines_.push_back(line);
  }

  void Do(const FileStep& file, int line) {
    dialogs_.files.push_back(file.file);
    file_lines_.push_back(line);
  }

  // Where a pointer step points, in drawing units, with the object it
  // names; the screen's pointer moves with the host's, for the windows the
  // command places beside it.
  std::tuple<double, double, std::shared_ptr<host::GraphicObject>> Point(const Target& target) {
    if (dialog_ != nullptr && dialog_->Visible()) {
      throw StepFailure("the link editor is shown: the drawing takes no pointer input");
    }
    std::shared_ptr<host::GraphicObject> object;
    double x = target.x;
    double y = target.y;
    if (target.object) {
      object = FindObject(*target.object);
      std::tie(x, y) = host_.CentreOf(object);
    }
    screen_.SetPointerPosition(ScreenPointOf(x, y));
    return {x, y, object};
  }

  const SessionConfig& config_;
  const Script& script_;
  std::ostream& err_;
  Transcript transcript_;
  platform::scripted::ScriptedProcesses launcher_{
      [this](const platform::scripted::StartedProgram& started) {
        transcript_.ProgramStarted(started.program, started.arguments);
      }};
  platform::scripted::ScriptedFileAssociations web_programs_{launcher_};
  platform::scripted::ScriptedDialogs dialogs_;
  // Declared after what the platform and the binding use.
  wiring::CommandWiring wiring_;
  substitute::Host& host_ = wiring_.Host();
  platform::scripted::ScriptedScreen& screen_ = wiring_.ScriptedScreen();
  platform::posix::PosixPlatform& platform_ = wiring_.Platform();
  WindowTranscript& windows_;
  // Script lines of the queued message-box answers and files, oldest first.
  std::deque<int> message_lines_;
  std::deque<int> file_lines_;
  std::size_t next_step_ = 0;
  // The link editor while it is shown modally.
  editor::frmEditURL* dialog_ = nullptr;
  AnswerQueue answers_;
  std::optional<std::pair<int, std::string>> answer_failure_;
  int current_line_ = 0;
};

}  // namespace

int RunSession(const SessionConfig& config, const Script& script, std::ostream& out,
               std::ostream& err) {
  Session session(config, script, out, err);
  return session.Run();
}

}  // namespace tsqhost
