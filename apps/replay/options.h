// SPDX-License-Identifier: Apache-2.0
#pragma once
// tsqhost's command line.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace replay {

// Exit codes of tsqhost, documented in its --help and in
// docs/session-scripts.md.
enum ExitCode : int {
  kExitOk = 0,
  kExitStepFailed = 1,  // a step failed at run time, an expectation did not hold,
                        // or a failure escaped a command handler
  kExitUsage = 2,       // bad command line or bad script (nothing ran)
  kExitDrawing = 3,     // a drawing named on the command line could not be opened
};

// A command line that cannot be understood; what() is the message.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::vector<std::string> drawings;  // in order; the last one is active
  // The script file; "-" reads standard input. Absent: standard input when
  // it is not a terminal.
  std::optional<std::string> script;
  // The user's language; empty when not given (tsqhost then takes the
  // language of the locale).
  std::string language;
  std::string resource_folder;  // extra folder for the language resource files
  // The program web links are handed to; empty: the desktop's default for
  // web pages. Either way the program is only recorded, never run.
  std::string web_program;
  // Open the desktop viewer even when standard input is not a terminal.
  bool desktop = false;
  bool help = false;
  bool version = false;
};

// Parses the arguments after the program name. Throws UsageError.
// --help, --version and --desktop need no drawing.
Options ParseOptions(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText();

}  // namespace replay
