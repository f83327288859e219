#include "apps/tsqhost/session_runner.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "apps/replay/menu_answers.h"
#include "apps/replay/object_names.h"
#include "apps/replay/options.h"
#include "apps/replay/step_interpreter.h"
#include "apps/replay/text_format.h"
#include "apps/replay/transcript.h"
#include "apps/tsqhost/dialog_steps.h"
#include "apps/tsqhost/window_transcript.h"
#include "editor/frm_edit_url.h"
#include "platform/posix/posix_platform.h"
#include "platform/scripted/scripted_dialogs.h"
#include "platform/scripted/scripted_processes.h"
#include "platform/scripted/scripted_screen.h"
#include "wiring/command_wiring.h"

namespace tsqhost {

namespace {

// One replay: the steps in script order, the menus and modal dialogs they
// open answered by the steps that follow; what each step does is the
// interpreter's.
class Session : public ReplayFrontEnd {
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

  ~Session() override {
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

  void StartCommand() override { wiring_.StartCommand(); }
  void PointerAt(platform::PixelPoint point) override { screen_.SetPointerPosition(point); }
  void Tick() override { host_.Tick(); }
  bool DialogShown() const override { return dialog_ != nullptr && dialog_->Visible(); }
  void DriveDialog(const Step& step) override {
    if (!DialogShown()) throw StepFailure("no dialog is shown");
    std::visit(
        [this](const auto& action) {
          if constexpr (requires { tsqhost::DriveDialog(*dialog_, action); }) {
            tsqhost::DriveDialog(*dialog_, action);
          }
        },
        step.action);
  }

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
    steps_.Run(step);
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
      int line = queued_.message_lines.front();
      queued_.message_lines.pop_front();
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
    if (queued) queued_.file_lines.pop_front();
    windows_.FileDialogShown(request, file, queued ? "" : "no answer queued");
  }

  std::int32_t Choose(const substitute::Menu& menu) {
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
  QueuedAnswers queued_;
  // The link editor while it is shown modally, or null: the editor's steps
  // act on it.
  editor::frmEditURL* dialog_ = nullptr;
  StepInterpreter steps_{host_, *this, transcript_, dialogs_, queued_};
  std::size_t next_step_ = 0;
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
