#include "apps/tsqhost/session_runner.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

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
    if (step.kind != StepKind::kEcho) transcript_.Line("> " + FormatStep(step));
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

  void RunDialogStep(const Step& step) { DriveDialog(ShownDialog(), step); }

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
    switch (step.kind) {
      case StepKind::kMove:
      case StepKind::kClick: {
        if (dialog_ != nullptr && dialog_->Visible()) {
          throw StepFailure("the link editor is shown: the drawing takes no pointer input");
        }
        std::shared_ptr<host::GraphicObject> object;
        double x = step.target.x;
        double y = step.target.y;
        if (step.target.object) {
          object = FindObject(*step.target.object);
          std::tie(x, y) = host_.CentreOf(object);
        }
        std::int16_t button = step.button == Button::kLeft ? host::kLeftButton : host::kRightButton;
        // The screen's pointer moves with the host's, for the windows the
        // command places beside it.
        screen_.SetPointerPosition(ScreenPointOf(x, y));
        if (step.kind == StepKind::kMove && object) {
          host_.MouseMove(x, y, object);
        } else if (step.kind == StepKind::kMove) {
          host_.MouseMove(x, y);
        } else if (object) {
          host_.MouseClick(button, x, y, object);
        } else {
          host_.MouseClick(button, x, y);
        }
        break;
      }
      case StepKind::kTick:
        for (std::int32_t i = 0; i < step.count; ++i) host_.Tick();
        break;
      case StepKind::kChoose:
        answers_.Push(step.answer, step.line);
        break;
      case StepKind::kCloseDocument:
        if (!host_.CloseDocument(FindDocument(step.path))) transcript_.Line("close cancelled");
        break;
      case StepKind::kCloseWindow: {
        std::shared_ptr<host::Window> window = host_.Application()->ActiveWindow();
        if (!window) throw StepFailure("no window is open");
        if (!host_.CloseWindow(window)) transcript_.Line("close cancelled");
        break;
      }
      case StepKind::kSave:
        host_.SaveDocument(FindDocument(step.path));
        break;
      case StepKind::kSaveCopy:
        host_.SaveCopy(FindDocument(std::nullopt), *step.path);
        break;
      case StepKind::kOpen:
        host_.OpenDocument(*step.path);
        break;
      case StepKind::kSheet: {
        std::shared_ptr<host::Document> document = FindDocument(std::nullopt);
        std::string names;
        for (const auto& sheet : document->Sheets()) {
          if (sheet->Name() == step.text) {
            sheet->Activate();
            return;
          }
          names += (names.empty() ? "" : ", ") + Quoted(sheet->Name());
        }
        throw StepFailure("no sheet " + Quoted(step.text) + " in " +
                          transcript_.Path(document->FullName()) + " (it has " + names + ")");
      }
      case StepKind::kActivate:
        if (!host_.CommandRunning()) throw StepFailure("no command is running");
        host_.ReactivateCommand();
        break;
      case StepKind::kStart:
        if (host_.CommandRunning()) throw StepFailure("the command is still running");
        StartCommand();
        break;
      case StepKind::kEcho:
        transcript_.Line("# " + step.text);
        break;
      case StepKind::kExpectPrompt:
        if (host_.StatusText() != step.text) {
          throw StepFailure("expected the prompt " + Quoted(step.text) + ", but it is " +
                            Quoted(host_.StatusText()));
        }
        break;
      case StepKind::kExpectCursor:
        if (host_.CursorId() != step.count) {
          throw StepFailure("expected the cursor " + std::to_string(step.count) + ", but it is " +
                            std::to_string(host_.CursorId()));
        }
        break;
      case StepKind::kExpectCommand: {
        bool running = host_.CommandRunning();
        if (running != (step.text == "running")) {
          throw StepFailure(std::string("expected the command to be ") + step.text +
                            ", but it is " + (running ? "running" : "ended"));
        }
        break;
      }
      case StepKind::kType:
      case StepKind::kPress:
      case StepKind::kCheck:
      case StepKind::kKey:
      case StepKind::kSelect:
        RunDialogStep(step);
        break;
      case StepKind::kAnswer: {
        using platform::MessageAnswer;
        MessageAnswer answer = step.text == "yes"  ? MessageAnswer::Yes
                               : step.text == "no" ? MessageAnswer::No
                               : step.text == "ok" ? MessageAnswer::Ok
                                                   : MessageAnswer::Cancel;
        dialogs_.answers.push_back(answer);
        message_lines_.push_back(step.line);
        break;
      }
      case StepKind::kFile:
        dialogs_.files.push_back(step.file);
        file_lines_.push_back(step.line);
        break;
    }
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
