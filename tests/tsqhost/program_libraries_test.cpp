// SPDX-License-Identifier: Apache-2.0
// What tsqhost loads for a replay: the command and the substitute host,
// none of the viewer's libraries, which only its desktop part needs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/replay/options.h"
#include "support/drawing_folder.h"
#include "tsqhost/program_run.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

TEST(ProgramLibraries, AReplayLoadsNoneOfTheViewersLibraries) {
  testing_support::DrawingFolder folder;
  const std::string script = folder.Write("empty.tsqs", "");
  // The dynamic loader names each library it starts on standard error.
  const testing::Outcome outcome =
      testing::RunTsqhostProgram({"--script", script, "examples/site-plan.tsq"},
                                 {"PATH=/usr/bin:/bin", "LC_ALL=C", "LD_DEBUG=libs", "DISPLAY=:0"});
  EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
  if (outcome.err.find("libstdc++") == std::string::npos) {
    GTEST_SKIP() << "the dynamic loader does not say what it loads here";
  }
  std::istringstream lines(outcome.err);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("calling init:") == std::string::npos) continue;
    for (const char* library :
         {"libQt6", "libdbus", "libglib", "libgio", "libX11", "libxcb", "tsqhost-desktop"}) {
      EXPECT_EQ(line.find(library), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace tsqhost
