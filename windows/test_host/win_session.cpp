// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/win_session.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "apps/replay/dialog_lines.h"
#include "apps/replay/message_box_lines.h"
#include "apps/replay/options.h"
#include "apps/replay/replay.h"
#include "apps/replay/screen_point.h"
#include "apps/replay/text_format.h"
#include "host/error.h"
#include "windows/services/resource_dll.h"
#include "windows/services/system_error.h"
#include "windows/test_host/class_registration.h"
#include "windows/test_host/command_library.h"
#include "windows/test_host/editor_steps.h"
#include "windows/test_host/file_dialog_lines.h"
#include "windows/test_host/popup_menu.h"
#include "windows/test_host/stand_in_classes.h"
#include "windows/test_host/started_programs.h"
#include "windows/test_host/typed_faces.h"
#include "windows/test_host/window_watch.h"
#include "windows/views/driver.h"

namespace windows::test_host {

namespace {

// The longest a tick waits for a timer of the command to come due; a
// timer runs at most every 700 ms, so a tick that meets none has none.
constexpr DWORD kTickDeadlineMs = 2000;
// The longest the programs a step started have, in all, to record what
// they were started with, or to end; one that records itself does so at
// once, so only a program that never will waits this long; a loaded
// machine may take seconds to start one.
constexpr std::chrono::milliseconds kStartedDeadline{20000};

class WinSession : public replay::Replay {
 public:
  WinSession(const WinSessionConfig& config, const replay::Script& script, std::ostream& out,
             std::ostream& err)
      : Replay(script, out, err, config.base_folder),
        host_(HostOptionsFor(config)),
        table_(config.typed_dispatch ? FaceMaker(&TypedFaceOf) : FaceMaker()),
        context_{[this] { host_.RunPending(); }, config.terminate},
        fail_call_(config.fail_call),
        menu_shown_(config.menu_shown),
        registration_(StandInClasses(host_, table_, context_)),
        library_(config.library.empty() ? CommandLibrary(CommandLibrary::Installed{})
                                        : CommandLibrary(config.library)),
        windows_(Lines()) {
    running = this;
    // Each window is answered once its own message loop runs: what it
    // starts must not run inside its showing.
    windows_.OnEditorShown([this](HWND editor) { InItsLoop(editor, &WinSession::RunEditor); });
    windows_.OnMessageBoxShown([this](HWND box) { InItsLoop(box, &WinSession::MessageBoxShown); });
    windows_.OnFileDialogShown(
        [this](HWND dialog) { InItsLoop(dialog, &WinSession::AnswerFileDialog); });
    Watch();
  }

  // What became of the failure asked for; empty when none was.
  std::string FaultOutcome() {
    if (!fail_call_) return {};
    const std::string& member = host_.Calls().LastFailedMember();
    const std::string call = "host call " + std::to_string(*fail_call_);
    return member.empty() ? call + " was never made" : call + " failed as asked: " + member;
  }

  ~WinSession() override {
    Unwatch();
    detached_ = true;
    windows_.Detach();
    windows_.OnEditorShown({});
    windows_.OnMessageBoxShown({});
    windows_.OnFileDialogShown({});
    ReleaseCommand();
    running = nullptr;
  }

 private:
  // The command built for Windows reads its texts from resource DLLs; the
  // popup-menu control reads its item texts from them too.
  substitute::HostOptions HostOptionsFor(const WinSessionConfig& config) {
    substitute::HostOptions options = config.host;
    options.resource_extension = ".dll";
    options.resource_loader = &resource_dlls_;
    return options;
  }

  substitute::Host& Host() override { return host_; }
  bool HoldsCommand() const override { return static_cast<bool>(command_); }
  void ReleaseCommand() override {
    if (!command_) return;
    command_ = {};
    host_.RunPending();
  }

  void StartCommand() override {
    if (fail_call_ && !armed_) {
      host_.Calls().FailNthCall(*fail_call_, host::kErrInvalidCall,
                                "host call " + std::to_string(*fail_call_) + " failed as asked");
      armed_ = true;
    }
    command_ = library_.CreateCommand();
    host_.StartCommand([this](std::shared_ptr<host::Command> basic_cmd) {
      auto served =
          platform::win32::ComRef<IDispatch>::Adopt(table_.Serve<ServedCommand>(basic_cmd));
      HRESULT status = InitializeCommand(command_.get(), served.get());
      if (FAILED(status)) {
        throw std::runtime_error(
            "Command_Initialize failed: " +
            platform::win32::SystemErrorText(static_cast<unsigned long>(status)));
      }
    });
  }

  // The command reads the pointer from the screen.
  void PointerAt(platform::PixelPoint point) override { ::SetCursorPos(point.x, point.y); }

  // The programs the step started, in its place in the transcript, as the
  // programs themselves recorded how they were started.
  void StepRan() override {
    for (const StartedPrograms::Started& program : started_.Take(kStartedDeadline)) {
      if (detached_) continue;
      if (program.recorded) {
        Lines().ProgramStarted(program.program, program.arguments);
      } else {
        Lines().Line("started " + replay::Quoted(program.program.empty() ? "?" : program.program) +
                     " (it recorded no arguments)");
      }
    }
  }

  // The command's timers are window timers of its own: a tick waits for
  // the next of them to come due and lets it run, the other messages of
  // the thread running meanwhile.
  void Tick() override {
    const ULONGLONG deadline = ::GetTickCount64() + kTickDeadlineMs;
    MSG message;
    while (::GetTickCount64() < deadline) {
      if (::PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        ::DispatchMessageW(&message);
        host_.RunPending();
        return;
      }
      if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A timer that came due since the look above is this tick's too:
        // one tick runs one timer, however busy the machine.
        const bool timer = message.message == WM_TIMER;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        if (timer) {
          host_.RunPending();
          return;
        }
        continue;
      }
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }

  // The stand-in menu control's menus are real popup menus, answered from
  // inside their loop with what the real menu holds; the transcript shows
  // those items and the item the menu returned.
  std::int32_t ShowMenu(const substitute::Menu& asked) override {
    PopupMenuWindow::Outcome outcome = menus_.Show(
        asked, replay::ScreenPointOf(asked.x, asked.y),
        [this](const substitute::Menu& shown, HWND window) -> std::optional<std::int32_t> {
          if (menu_shown_) menu_shown_(window);
          return Choose(shown);
        });
    if (!outcome.shown) {
      // The menu never came up: its answer is used up all the same, so the
      // later menus take theirs, and it is dismissed.
      Choose(asked);
      Lines().SetNextMenuRemark("not shown on screen");
      return 0;
    }
    outcome.shown->x = asked.x;
    outcome.shown->y = asked.y;
    Lines().SetNextMenuShown(std::move(*outcome.shown));
    return outcome.chosen;
  }

  bool DialogShown() const override { return editor_ != nullptr && ShownEditor() == editor_; }
  void DriveDialog(const replay::Step& step) override {
    if (!DialogShown()) throw replay::StepFailure("no dialog is shown");
    DriveEditor(editor_, step);
  }

  using Answerer = void (WinSession::*)(HWND);
  // Runs `answer` for `window` from a timer of this thread, which the
  // window's own modal loop dispatches once it runs.
  void InItsLoop(HWND window, Answerer answer) {
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 0, &WinSession::Due);
    if (timer != 0) due_[timer] = {window, answer};
  }

  static void CALLBACK Due(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (running == nullptr) return;
    const auto found = running->due_.find(timer);
    if (found == running->due_.end()) return;
    const auto [window, answer] = found->second;
    running->due_.erase(found);
    (running->*answer)(window);
  }

  // The steps that follow run while the link editor is shown, until it is
  // hidden. A step that fails, or the end of the script, gives up on the
  // dialog: Escape, else its Cancel, as a user would leave it.
  void RunEditor(HWND editor) {
    HWND outer = editor_;
    editor_ = editor;
    replay::DialogLines shown = ReadEditor(editor);
    replay::PrintDialog(Lines(), shown, nullptr);
    RunStepsWhile([editor] { return ShownEditor() == editor; },
                  [this, editor, &shown] {
                    host_.RunPending();
                    if (ShownEditor() != editor) return;
                    replay::DialogLines now = ReadEditor(editor);
                    if (now != shown) replay::PrintDialog(Lines(), now, &shown);
                    shown = std::move(now);
                  });
    if (ShownEditor() == editor) GiveUp(editor);
    editor_ = outer;
    if (!detached_) Lines().Line("dialog hidden");
  }

  // A message box is the command's question, or the file dialog's refusal
  // of the path it was given.
  void MessageBoxShown(HWND box) {
    if (answering_file_dialog_) {
      DismissRefusal(box);
    } else {
      AnswerMessageBox(box);
    }
  }

  // The file dialog takes the next queued file, as tsqhost's does: the
  // path is typed in Windows' form into its file name field and Open
  // pressed. A path it refuses (a file that must exist and does not) keeps
  // it shown after a message box of its own: the box is dismissed, the
  // dialog cancelled, and the step that queued the file fails.
  void AnswerFileDialog(HWND dialog) {
    // Shown again before its loop ran: answered once, while it is shown.
    if (!windows::views::driver::Shown(dialog)) return;
    const platform::OpenFileRequest shown =
        ShownRequest(windows::views::driver::ReadFileDialog(dialog));
    const bool queued = !Dialogs().files.empty();
    std::optional<std::string> typed;
    std::string remark = queued ? "" : "no answer queued";
    int line = 0;
    if (queued) {
      typed = Dialogs().files.front();
      if (typed) std::replace(typed->begin(), typed->end(), '/', '\\');
      Dialogs().files.pop_front();
      line = Queued().file_lines.front();
      Queued().file_lines.pop_front();
    }
    refusal_.clear();
    answering_file_dialog_ = true;
    windows::views::driver::AnswerFileDialog(dialog, typed);
    answering_file_dialog_ = false;
    if (typed && windows::views::driver::Shown(dialog)) {
      const std::string why = refusal_.empty() ? "it stayed open" : refusal_;
      remark = "refused: " + why;
      Defer(line, "the file dialog did not take " + replay::Quoted(*typed) + ": " + why);
      windows::views::driver::AnswerFileDialog(dialog, std::nullopt);
      typed.reset();
    }
    if (!detached_) replay::PrintFileDialog(Lines(), shown, typed, remark);
  }

  // A message box the file dialog shows over itself while it is answered
  // says why it refuses the path; it is dismissed with its first button.
  void DismissRefusal(HWND box) {
    const windows::views::driver::MessageBoxState state =
        windows::views::driver::ReadMessageBox(box);
    refusal_ = state.title.empty() ? state.text : state.title + ": " + state.text;
    // One transcript line: the box's line breaks as spaces.
    std::replace_if(
        refusal_.begin(), refusal_.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    windows::views::driver::Answer(box, state.buttons.empty() ? IDOK : state.buttons.front());
  }

  // A message box takes the next queued answer, as tsqhost's do, and is
  // answered with its button; the transcript shows what the box shows.
  void AnswerMessageBox(HWND box) {
    const windows::views::driver::MessageBoxState state =
        windows::views::driver::ReadMessageBox(box);
    const platform::MessageButtons buttons = ButtonsOf(state.buttons);
    const bool queued = !Dialogs().answers.empty();
    platform::MessageAnswer answer = platform::scripted::ScriptedDialogs::Declined(buttons);
    std::string remark = queued ? "" : "no answer queued";
    if (queued) {
      answer = Dialogs().answers.front();
      Dialogs().answers.pop_front();
      const int line = Queued().message_lines.front();
      Queued().message_lines.pop_front();
      if (!replay::IsButtonOf(answer, buttons)) {
        remark = "not a button of this box";
        Defer(line, "the answer " + replay::AnswerName(answer) +
                        " is not a button of the message box (" + replay::ButtonsName(buttons) +
                        ")");
      }
    }
    if (!detached_) {
      replay::PrintMessageBox(Lines(), state.text, state.title, buttons, IconOf(state.icon), answer,
                              remark);
    }
    windows::views::driver::Answer(box, IdOf(answer));
  }

  static platform::MessageButtons ButtonsOf(const std::vector<int>& ids) {
    auto has = [&ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (has(IDYES) && has(IDNO)) {
      return has(IDCANCEL) ? platform::MessageButtons::YesNoCancel
                           : platform::MessageButtons::YesNo;
    }
    return has(IDCANCEL) ? platform::MessageButtons::OkCancel : platform::MessageButtons::Ok;
  }

  // The system's icons are shared: a box shows the very icon it loaded.
  static platform::MessageIcon IconOf(HICON icon) {
    if (icon == nullptr) return platform::MessageIcon::None;
    if (icon == ::LoadIconW(nullptr, IDI_QUESTION)) return platform::MessageIcon::Question;
    if (icon == ::LoadIconW(nullptr, IDI_WARNING)) return platform::MessageIcon::Warning;
    if (icon == ::LoadIconW(nullptr, IDI_ERROR)) return platform::MessageIcon::Critical;
    return platform::MessageIcon::Information;
  }

  static int IdOf(platform::MessageAnswer answer) {
    switch (answer) {
      case platform::MessageAnswer::Ok:
        return IDOK;
      case platform::MessageAnswer::Cancel:
        return IDCANCEL;
      case platform::MessageAnswer::Yes:
        return IDYES;
      case platform::MessageAnswer::No:
        return IDNO;
    }
    return IDCANCEL;
  }

  static void GiveUp(HWND editor) {
    windows::views::driver::PressKey(editor, VK_ESCAPE);
    if (ShownEditor() != editor) return;
    for (int i = 0; i < 3; ++i) {
      HWND cancel = windows::views::driver::FindControl(editor, "cmdCancel_" + std::to_string(i));
      if (cancel != nullptr && windows::views::driver::Reachable(cancel)) {
        windows::views::driver::Click(cancel);
        return;
      }
    }
  }

  platform::win32::ResourceDllLoader resource_dlls_;
  substitute::Host host_;
  ObjectTable table_;
  StandInContext context_;
  std::optional<std::uint64_t> fail_call_;
  std::function<void(HWND)> menu_shown_;
  bool armed_ = false;
  ClassRegistration registration_;
  CommandLibrary library_;
  WindowWatch windows_;
  StartedPrograms started_;
  PopupMenuWindow menus_;
  platform::win32::ComRef<IDispatch> command_;
  // The link editor while its steps run.
  HWND editor_ = nullptr;
  // The windows that wait for their loops, by their timers.
  std::map<UINT_PTR, std::pair<HWND, Answerer>> due_;
  // While the file dialog takes a path: a message box then is its
  // refusal, whose words are kept here.
  bool answering_file_dialog_ = false;
  std::string refusal_;
  bool detached_ = false;
  // The session whose timers run on this thread.
  static thread_local WinSession* running;
};

thread_local WinSession* WinSession::running = nullptr;

}  // namespace

int RunWinSession(const WinSessionConfig& config, const replay::Script& script, std::ostream& out,
                  std::ostream& err) {
  std::unique_ptr<WinSession> session;
  try {
    session = std::make_unique<WinSession>(config, script, out, err);
  } catch (const std::runtime_error& error) {
    err << "tsqhost: " << error.what() << '\n';
    return replay::kExitUsage;
  }
  int status = replay::kExitOk;
  try {
    status = session->Run(config.drawings);
  } catch (const std::exception& error) {
    // The command's class cannot be created, or will not take the host's
    // command object: the session cannot go on.
    err << "tsqhost: " << error.what() << '\n';
    return replay::kExitStepFailed;
  }
  if (std::string fault = session->FaultOutcome(); !fault.empty())
    err << "tsqhost: " << fault << '\n';
  return status;
}

}  // namespace windows::test_host
