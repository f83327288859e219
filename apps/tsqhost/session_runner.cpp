#include "apps/tsqhost/session_runner.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "apps/tsqhost/menu_answers.h"
#include "apps/tsqhost/object_names.h"
#include "apps/tsqhost/options.h"
#include "apps/tsqhost/text_format.h"
#include "apps/tsqhost/transcript.h"
#include "apps/tsqhost/window_transcript.h"
#include "host/error.h"
#include "platform/posix/posix_platform.h"
#include "platform/scripted/scripted_processes.h"
#include "platform/scripted/scripted_screen.h"

namespace tsqhost {

namespace {

// A step that cannot be carried out; the message is shown with the step's
// file and line.
class StepFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
        host_(config.host),
        transcript_(out, BaseFolder(config), [this](const auto& object) { return Name(object); }),
        windows_(transcript_, screen_),
        platform_(host_.Timers(), screen_,
                  config.module_folder.empty() ? platform::posix::ExecutableFolder()
                                               : config.module_folder) {
    // A replay never starts a program: the launcher only records it.
    platform_.SetProcesses(launcher_);
    if (!config.web_program.empty()) {
      web_programs_.Register(".htm", CommandLineOf(config.web_program));
      platform_.SetFileAssociations(web_programs_);
    }
    host_.AddObserver(&transcript_);
    host_.SetMenuChooser([this](const substitute::Menu& menu) { return Choose(menu); });
  }

  ~Session() {
    // The host quits: nothing of the teardown is part of the transcript.
    host_.RemoveObserver(&transcript_);
    windows_.Detach();
    host_.SetMenuChooser({});
    command_.reset();
    host_.RunPending();
    library_.reset();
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
    library_ = std::make_unique<addin::Library>(host_.Components(), platform_);
    library_->SetWindowBinding(&windows_);
    int status = kExitOk;
    try {
      StartCommand();
      AfterStep();
      for (const Step& step : script_.steps) {
        current_line_ = step.line;
        if (step.kind != StepKind::kEcho) transcript_.Line("> " + FormatStep(step));
        RunStep(step);
        AfterStep();
      }
      if (!answers_.Empty()) {
        current_line_ = answers_.FrontLine();
        throw StepFailure("the answer was never used: no further menu was shown");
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
  static std::string BaseFolder(const SessionConfig& config) {
    if (!config.base_folder.empty()) return config.base_folder;
    std::error_code error;
    return std::filesystem::current_path(error).string();
  }

  // The registered command that names `program`: in quotes when it holds
  // a blank, so that the whole of it is the program.
  static std::string CommandLineOf(const std::string& program) {
    if (program.find_first_of(" \t") == std::string::npos) return program;
    return "\"" + program + "\"";
  }

  std::string Located(int line) const { return script_.file + ":" + std::to_string(line) + ": "; }

  std::string Name(const std::shared_ptr<host::GraphicObject>& object) {
    return ObjectIdOf(host_, object);
  }

  void StartCommand() {
    command_ = library_->CreateHyperlinks();
    host_.StartCommand(
        [this](std::shared_ptr<host::Command> command) { command_->Command_Initialize(command); });
  }

  // Runs what the step left queued, raises a failure that a menu answer
  // met, and drops the command's class once the host has ended it.
  void AfterStep() {
    host_.RunPending();
    if (command_ && !host_.CommandRunning()) {
      command_.reset();
      host_.RunPending();
    }
    if (answer_failure_) {
      auto [line, message] = std::move(*answer_failure_);
      answer_failure_.reset();
      current_line_ = line;
      throw StepFailure(message);
    }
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
    switch (step.kind) {
      case StepKind::kMove:
      case StepKind::kClick: {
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
        command_.reset();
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
    }
  }

  const SessionConfig& config_;
  const Script& script_;
  std::ostream& err_;
  substitute::Host host_;
  Transcript transcript_;
  platform::scripted::ScriptedScreen screen_;
  // Declared before the library, whose forms use it until they are gone.
  WindowTranscript windows_;
  platform::posix::PosixPlatform platform_;
  platform::scripted::ScriptedProcesses launcher_{
      [this](const platform::scripted::StartedProgram& started) {
        transcript_.ProgramStarted(started.program, started.arguments);
      }};
  platform::scripted::ScriptedFileAssociations web_programs_;
  std::unique_ptr<addin::Library> library_;
  std::shared_ptr<addin::CHyperlinks> command_;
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
