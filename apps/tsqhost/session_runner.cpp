// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqhost/session_runner.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "apps/replay/replay.h"
#include "apps/replay/text_format.h"
#include "apps/tsqhost/dialog_steps.h"
#include "apps/tsqhost/window_transcript.h"
#include "editor/frm_edit_url.h"
#include "platform/scripted/scripted_dialogs.h"
#include "platform/scripted/scripted_processes.h"
#include "platform/scripted/scripted_screen.h"
#include "services/posix_platform.h"
#include "wiring/command_wiring.h"

namespace tsqhost {

namespace {

// One replay with the command loaded in-process: the link editor shown
// modally runs the steps that follow, and message boxes and the file dialog
// take the script's queued answers.
class Session : public replay::Replay {
 public:
  Session(const SessionConfig& config, const replay::Script& script, std::ostream& out,
          std::ostream& err)
      : Replay(script, out, err, config.base_folder),
        wiring_(WiringFor(config)),
        windows_(wiring_.MakeWindowBinding<WindowTranscript>(Lines(), screen_)) {
    // A replay never starts a program: the launcher only records it, the
    // option's web program or else the desktop's default one.
    platform_.SetProcesses(launcher_);
    std::string web_program = config.web_program;
    if (web_program.empty()) {
      try {
        if (auto application = platform::services::DefaultApplicationFor(".htm")) {
          web_program = application->program;
        }
      } catch (const std::runtime_error& refused) {
        // The desktop's entry would be refused when following a link: so
        // it is in the replay.
        web_programs_.SetFailure(refused.what());
      }
    }
    if (!web_program.empty()) web_programs_.Register(".htm", web_program);
    platform_.SetFileAssociations(web_programs_);
    // Message boxes and the file dialog take the script's queued answers.
    Dialogs().on_message = [this](const auto& question, auto answer, bool queued) {
      MessageAnswered(question, answer, queued);
    };
    Dialogs().on_file = [this](const auto& request, const auto& file, bool queued) {
      FileAnswered(request, file, queued);
    };
    platform_.SetDialogs(Dialogs());
    windows_.SetModalRunner([this](module::Form& form) { RunModal(form); });
    Watch();
  }

  ~Session() override {
    Unwatch();
    windows_.Detach();
    windows_.SetModalRunner({});
    Dialogs().on_message = {};
    Dialogs().on_file = {};
    wiring_.ReleaseCommand();
  }

 private:
  static wiring::WiringOptions WiringFor(const SessionConfig& config) {
    wiring::WiringOptions options;
    options.host = config.host;
    options.files = platform::services::ProgramFilesIn(config.module_folder);
    return options;
  }

  substitute::Host& Host() override { return host_; }
  bool HoldsCommand() const override { return wiring_.Command() != nullptr; }
  void ReleaseCommand() override { wiring_.ReleaseCommand(); }

  void StartCommand() override { wiring_.StartCommand(); }
  void PointerAt(platform::PixelPoint point) override { screen_.SetPointerPosition(point); }
  void Tick() override { host_.Tick(); }
  bool DialogShown() const override { return dialog_ != nullptr && dialog_->Visible(); }
  void DriveDialog(const replay::Step& step) override {
    if (!DialogShown()) throw replay::StepFailure("no dialog is shown");
    std::visit(
        [this](const auto& action) {
          if constexpr (requires { tsqhost::DriveDialog(*dialog_, action); }) {
            tsqhost::DriveDialog(*dialog_, action);
          }
        },
        step.action);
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
    editor::frmEditURL* outer = dialog_;
    dialog_ = dialog;
    RunStepsWhile([&form] { return form.Visible(); },
                  [this, dialog] {
                    // The event loop runs on while the dialog waits.
                    host_.RunPending();
                    windows_.DialogChanged(*dialog);
                  });
    dialog_ = outer;
    if (form.Visible()) form.Hide();
  }

  void MessageAnswered(const platform::scripted::ScriptedDialogs::Question& question,
                       platform::MessageAnswer answer, bool queued) {
    std::string remark;
    if (!queued) {
      remark = "no answer queued";
    } else {
      int line = Queued().message_lines.front();
      Queued().message_lines.pop_front();
      if (!replay::IsButtonOf(answer, question.buttons)) {
        remark = "not a button of this box";
        Defer(line, "the answer " + replay::AnswerName(answer) +
                        " is not a button of the message box (" +
                        replay::ButtonsName(question.buttons) + ")");
      }
    }
    windows_.MessageBoxShown(question.text, question.title, question.buttons, question.icon, answer,
                             remark);
  }

  void FileAnswered(const platform::OpenFileRequest& request,
                    const std::optional<std::string>& file, bool queued) {
    if (queued) Queued().file_lines.pop_front();
    windows_.FileDialogShown(request, file, queued ? "" : "no answer queued");
  }

  platform::scripted::ScriptedProcesses launcher_{
      [this](const platform::scripted::StartedProgram& started) {
        Lines().ProgramStarted(started.program, started.arguments);
      }};
  platform::scripted::ScriptedFileAssociations web_programs_{launcher_};
  // Declared after what the platform and the binding use.
  wiring::CommandWiring wiring_;
  substitute::Host& host_ = wiring_.Host();
  platform::scripted::ScriptedScreen& screen_ = wiring_.ScriptedScreen();
  platform::services::PosixPlatform& platform_ = wiring_.Platform();
  WindowTranscript& windows_;
  // The link editor while it is shown modally, or null: the editor's steps
  // act on it.
  editor::frmEditURL* dialog_ = nullptr;
};

}  // namespace

int RunSession(const SessionConfig& config, const replay::Script& script, std::ostream& out,
               std::ostream& err) {
  Session session(config, script, out, err);
  return session.Run(config.drawings);
}

}  // namespace tsqhost
