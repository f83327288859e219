// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs a parsed session script against a fresh substitute host with the
// hyperlink command loaded, writing the transcript to a stream. The whole
// of tsqhost except its command line, so tests run sessions in-process.
#include <ostream>
#include <string>
#include <vector>

#include "apps/replay/script.h"
#include "substitute/host.h"

namespace tsqhost {

struct SessionConfig {
  // Drawings opened before the command starts, in order; the last one is
  // active when it starts.
  std::vector<std::string> drawings;
  substitute::HostOptions host;
  // Paths inside this folder are shown relative to it; empty means the
  // working folder.
  std::string base_folder;
  // The folder in which the command's library and its resource files lie;
  // empty means the folder of the running program.
  std::string module_folder;
  // The program registered for web pages (".htm"); empty asks the desktop.
  // Programs are recorded in the transcript, never started.
  std::string web_program;
};

// Opens the drawings, starts the command, replays the script and returns
// an exit code (options.h). The transcript goes to `out`; run-time failures
// ("FILE:LINE: message") and drawings that cannot be opened go to `err`.
int RunSession(const SessionConfig& config, const replay::Script& script, std::ostream& out,
               std::ostream& err);

}  // namespace tsqhost
