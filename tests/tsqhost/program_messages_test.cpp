// SPDX-License-Identifier: Apache-2.0
// What tsqhost says on standard error, and the exit code, when it cannot
// start: the program's name first, then what went wrong and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/replay/options.h"
#include "tsqhost/program_run.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

struct MessageCase {
  std::vector<std::string> arguments;
  std::string err;
};

TEST(ProgramMessages, NameTheProgramTheFileAndTheReason) {
  const std::string no_desktop =
      TSQ_DESKTOP_BUILT
          ? "tsqhost: --desktop needs a display (set DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)\n"
          : "tsqhost: --desktop needs the desktop viewer, which is not part of this build\n";
  const MessageCase cases[] = {
      {{"--script", "nope.tsqs", "examples/site-plan.tsq"},
       "tsqhost: cannot open the session script nope.tsqs: No such file or directory\n"},
      {{"--script", "examples", "examples/site-plan.tsq"},
       "tsqhost: cannot open the session script examples: Is a directory\n"},
      {{"--desktop", "examples/site-plan.tsq"}, no_desktop},
      {{"--desktop"}, no_desktop},
  };
  for (const MessageCase& c : cases) {
    std::string line = "tsqhost";
    for (const std::string& argument : c.arguments) line += " " + argument;
    SCOPED_TRACE(line);
    // No display variable at all.
    const testing::Outcome outcome =
        testing::RunTsqhostProgram(c.arguments, {"PATH=/usr/bin:/bin", "LC_ALL=C"});
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, kExitUsage);
  }
}

}  // namespace
}  // namespace tsqhost
