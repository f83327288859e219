// SPDX-License-Identifier: Apache-2.0
// tsqhost: replays a session script against drawings in the substitute
// drafting program with the hyperlink command loaded, or opens them in the
// desktop viewer.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/replay/command_line.h"
#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "apps/tsqhost/desktop_mode.h"
#include "apps/tsqhost/session_runner.h"
#include "services/posix_locale.h"
#include "services/program_arguments.h"

int main(int argc, char** argv) {
  using namespace tsqhost;
  replay::Options options;
  if (auto done = replay::TakeCommandLine(platform::services::ProgramArguments(argc, argv), options,
                                          std::cout, std::cerr)) {
    return *done;
  }

  // Without a script: the viewer when asked for, or when standard input is
  // a terminal (nothing to read a script from) and a display is there.
  if (!options.script && (options.desktop || isatty(STDIN_FILENO))) {
    // Asked for by name, the viewer's absence is the whole answer; a
    // script is no way out of it.
    if (options.desktop && !DesktopModeBuilt()) {
      std::cerr << "tsqhost: --desktop needs the desktop viewer, which is not part of this build\n";
      return replay::kExitUsage;
    }
    if (options.desktop && !DisplayPresent()) {
      std::cerr << "tsqhost: --desktop needs a display "
                   "(set DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)\n";
      return replay::kExitUsage;
    }
    if (!DesktopModeBuilt() || !DisplayPresent()) {
      std::cerr << "tsqhost: no session script given, and "
                << (DesktopModeBuilt() ? "no display for the desktop viewer"
                                       : "the desktop viewer is not part of this build")
                << ": give --script FILE, or pipe a script into standard input.\n"
                   "Try 'tsqhost --help'.\n";
      return replay::kExitUsage;
    }
    return RunDesktopMode(argc, argv, options);
  }

  std::optional<replay::Script> script = replay::TakeScript(options, std::cin, std::cerr);
  if (!script) return replay::kExitUsage;

  SessionConfig config;
  config.drawings = options.drawings;
  config.host.language = options.language.empty() ? platform::services::PosixLocale().UserLanguage()
                                                  : options.language;
  config.host.resource_folder = options.resource_folder;
  config.web_program = options.web_program;
  return RunSession(config, *script, std::cout, std::cerr);
}
