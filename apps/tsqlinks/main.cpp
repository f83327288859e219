// SPDX-License-Identifier: Apache-2.0
// tsqlinks: lists, checks and moves the links stored in drawings.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/tsqlinks/message.h"
#include "apps/tsqlinks/options.h"
#include "apps/tsqlinks/run.h"
#include "services/program_arguments.h"

// Settles the arguments first: a usage error, --help and --version end here, and any other command
// goes to Run, whose result is the exit code.
int main(int argc, char** argv) {
  using namespace tsqlinks;
  Options options;
  try {
    options = ParseOptions(platform::services::ProgramArguments(argc, argv));
  } catch (const UsageError& error) {
    // The error may quote an argument, so it goes through Say to be escaped; the hint is fixed
    // text.
    Say(std::cerr, error.what());
    std::cerr << "Try 'tsqlinks --help'.\n";
    return kExitError;
  }
  if (options.help) {
    std::cout << UsageText();
    return kExitOk;
  }
  if (options.version) {
    std::cout << VersionText();
    return kExitOk;
  }
  return Run(options, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
