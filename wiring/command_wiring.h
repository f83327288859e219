// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's library loaded into the substitute host on a POSIX
// platform: the one place that makes the host, the platform, the window
// binding, the library and the command's class, and tears them down in the
// order they depend on each other. Every front end, test fixture,
// benchmark and fuzz target loads the command through it.
#include <memory>
#include <utility>

#include "addin/c_hyperlinks.h"
#include "addin/library.h"
#include "module/window_binding.h"
#include "platform/scripted/scripted_screen.h"
#include "services/posix_platform.h"
#include "services/program_files.h"
#include "substitute/host.h"

namespace wiring {

struct WiringOptions {
  substitute::HostOptions host;
  // Where the command's files lie: its resource files and the settings
  // file that stands for the registry.
  platform::services::ProgramFiles files = platform::services::RunningProgramFiles();
  // The timers and the screen of the program around the command (not
  // owned; they outlive the wiring). None: the host's own timers, and a
  // scripted screen the wiring owns.
  platform::TimerService* timers = nullptr;
  platform::Screen* screen = nullptr;
};

class CommandWiring {
 public:
  explicit CommandWiring(WiringOptions options = {});
  // The command's class lets go first, while the host runs what that
  // queues; then the library with its forms, then the binding that drew
  // them, the platform, and last the host.
  ~CommandWiring();
  CommandWiring(const CommandWiring&) = delete;
  CommandWiring& operator=(const CommandWiring&) = delete;

  substitute::Host& Host() { return host_; }
  // The scripted screen; the platform's screen unless options named one.
  platform::scripted::ScriptedScreen& ScriptedScreen() { return scripted_screen_; }
  platform::services::PosixPlatform& Platform() { return platform_; }
  addin::Library& Library() { return *library_; }

  // Makes the binding that renders the command's windows, owned by the
  // wiring and kept until the library's forms are gone. Call it before the
  // first StartCommand: forms take the binding they were made with.
  template <class Binding, class... Args>
  Binding& MakeWindowBinding(Args&&... args) {
    auto binding = std::make_unique<Binding>(std::forward<Args>(args)...);
    Binding& made = *binding;
    binding_ = std::move(binding);
    library_->SetWindowBinding(binding_.get());
    return made;
  }

  // Creates the command's class and has the host start the command with
  // it: Initialize runs in the host's queue, which this runs.
  void StartCommand();
  // Drops the command's class (Class_Terminate runs) and runs the host's
  // queue. Nothing when there is none.
  void ReleaseCommand();
  // The command's class since StartCommand; none before and after.
  const std::shared_ptr<addin::CHyperlinks>& Command() const { return command_; }

 private:
  substitute::Host host_;
  platform::scripted::ScriptedScreen scripted_screen_;
  platform::services::PosixPlatform platform_;
  std::unique_ptr<module::WindowBinding> binding_;
  std::unique_ptr<addin::Library> library_;
  std::shared_ptr<addin::CHyperlinks> command_;
};

}  // namespace wiring
