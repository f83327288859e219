// SPDX-License-Identifier: Apache-2.0
#pragma once
// The steps every replaying program takes with its command line: the
// options understood or refused, help and version answered, the script
// read.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "apps/replay/options.h"
#include "apps/replay/script.h"

namespace replay {

// Parses `arguments` into `options`. Returns an exit code when the program
// is done: a bad command line (told on `err`, with a hint to --help), or
// --help and --version (answered on `out`); none when it goes on.
std::optional<int> TakeCommandLine(const std::vector<std::string>& arguments, Options& options,
                                   std::ostream& out, std::ostream& err);

// The script the options name, or `in` for "-" and for none. A script that
// cannot be read or parsed is told on `err` (nothing has run), and none is
// returned: the exit code is kExitUsage.
std::optional<Script> TakeScript(const Options& options, std::istream& in, std::ostream& err);

}  // namespace replay
