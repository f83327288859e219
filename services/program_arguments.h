// SPDX-License-Identifier: Apache-2.0
#pragma once
// A program's command-line arguments as UTF-8, the text the programs keep.
#include <string>
#include <vector>

namespace platform::services {

// The arguments after the program's name. On POSIX `argv` as it is; on
// Windows `argv` is left aside (its C runtime gives it in the ANSI code
// page, which loses characters) and the arguments are split from the
// program's UTF-16 command line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace platform::services
