// SPDX-License-Identifier: Apache-2.0
#pragma once
// The desktop front end as a whole: the substitute host, the desktop's
// platform, the Qt window binding, the command's library and the viewer's
// window, made and torn down in the order they depend on each other.
#include <memory>
#include <string>
#include <vector>

#include "addin/library.h"
#include "platform/processes.h"
#include "platform/scripted/scripted_processes.h"
#include "substitute/host.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_window_binding.h"
#include "ui/qt/translations.h"
#include "ui/qt/viewer_window.h"
#include "wiring/command_wiring.h"

namespace desktop {

struct DesktopOptions {
  // Drawings opened at the start, in order; the last one is active.
  std::vector<std::string> drawings;
  substitute::HostOptions host;
  // Where the command's library and its resource files lie; empty: the
  // folder of the running program.
  std::string module_folder;
  // The program for web pages (".htm"); empty asks the desktop (its
  // default application's desktop entry).
  std::string web_program;
  // Whether the command starts once the drawings are open.
  bool start_command = true;
  // Starts programs through this instead of the POSIX launcher (not owned);
  // for tests that must not start a web browser.
  platform::Processes* processes = nullptr;
  ViewerOptions viewer;
};

class Desktop {
 public:
  // Requires a QApplication. Opens nothing yet.
  explicit Desktop(DesktopOptions options);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Opens the drawings (one that cannot be opened is shown in a box and
  // skipped), shows the window and starts the command when asked to.
  // Returns how many drawings opened.
  std::size_t Start();

  ViewerWindow& Window() { return *window_; }
  substitute::Host& Host() { return wiring_.Host(); }
  QtWindowBinding& Windows() { return binding_; }
  DesktopPlatform& Platform() { return platform_; }
  addin::Library& Library() { return wiring_.Library(); }

 private:
  static wiring::WiringOptions WiringFor(const DesktopOptions& options, DesktopPlatform& platform);

  DesktopOptions options_;
  // Installed before any widget is made, so that every text is translated.
  ViewerTranslations translations_;
  // Declared before the wiring, whose platform uses them.
  DesktopPlatform platform_;
  std::unique_ptr<platform::scripted::ScriptedFileAssociations> web_programs_;
  wiring::CommandWiring wiring_;
  QtWindowBinding& binding_;
  std::unique_ptr<ViewerWindow> window_;
};

// tsqhost's desktop mode: runs the Qt application with the viewer on the
// options' drawings until its window closes; returns the exit code.
int RunDesktop(int argc, char** argv, DesktopOptions options);

}  // namespace desktop
