#include "apps/tsqhost_win/win_session.h"

#include <memory>
#include <stdexcept>

#include "apps/replay/options.h"
#include "apps/replay/replay.h"
#include "apps/tsqhost_win/class_registration.h"
#include "apps/tsqhost_win/command_library.h"
#include "apps/tsqhost_win/stand_in_classes.h"
#include "apps/tsqhost_win/window_watch.h"
#include "host/error.h"
#include "platform/win32/resource_dll.h"
#include "platform/win32/system_error.h"

namespace tsqhost::win {

namespace {

// The longest a tick waits for a timer of the command to come due; a
// timer runs at most every 700 ms, so a tick that meets none has none.
constexpr DWORD kTickDeadlineMs = 2000;

class WinSession : public Replay {
 public:
  WinSession(const WinSessionConfig& config, const Script& script, std::ostream& out,
             std::ostream& err)
      : Replay(script, out, err, config.base_folder),
        host_(HostOptionsFor(config)),
        context_{[this] { host_.RunPending(); }, config.terminate},
        fail_call_(config.fail_call),
        registration_(StandInClasses(host_, table_, context_)),
        library_(config.library),
        windows_(Lines()) {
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
    windows_.Detach();
    ReleaseCommand();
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
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        continue;
      }
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }

  // The link editor's Win32 dialog is not driven by this host yet.
  bool DialogShown() const override { return false; }
  void DriveDialog(const Step&) override {
    throw StepFailure("no dialog is shown (this host does not drive the link editor)");
  }

  platform::win32::ResourceDllLoader resource_dlls_;
  substitute::Host host_;
  ObjectTable table_;
  StandInContext context_;
  std::optional<std::uint64_t> fail_call_;
  bool armed_ = false;
  ClassRegistration registration_;
  CommandLibrary library_;
  WindowWatch windows_;
  platform::win32::ComRef<IDispatch> command_;
};

}  // namespace

int RunWinSession(const WinSessionConfig& config, const Script& script, std::ostream& out,
                  std::ostream& err) {
  std::unique_ptr<WinSession> session;
  try {
    session = std::make_unique<WinSession>(config, script, out, err);
  } catch (const std::runtime_error& error) {
    err << "tsqhost: " << error.what() << '\n';
    return kExitUsage;
  }
  const int status = session->Run(config.drawings);
  if (std::string fault = session->FaultOutcome(); !fault.empty())
    err << "tsqhost: " << fault << '\n';
  return status;
}

}  // namespace tsqhost::win
