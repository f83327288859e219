// SPDX-License-Identifier: Apache-2.0
// The transcript line of a program the command would start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/replay/transcript.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

struct StartedCase {
  std::string program;
  std::vector<std::string> arguments;
  std::string line;
};

// In these cases a plain program path stays bare, while one with a space or a backslash is quoted.
// Arguments are quoted throughout, so an empty one still shows as a pair of quotes.
TEST(StartedLine, NamesTheProgramAndQuotesEachArgument) {
  const StartedCase cases[] = {
      {"/usr/bin/browser",
       {"http://www.example.com/a b"},
       "started /usr/bin/browser \"http://www.example.com/a b\"\n"},
      {"/opt/Web Browser/run", {""}, "started \"/opt/Web Browser/run\" \"\"\n"},
      {"c:\\web\\browser.exe",
       {"say \"hi\""},
       "started \"c:\\\\web\\\\browser.exe\" \"say \\\"hi\\\"\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::ostringstream out;
    // A new stream and transcript for each case keep the output to this single line.
    Transcript transcript(out, "/", [](const auto&) { return std::string(); });
    transcript.ProgramStarted(c.program, c.arguments);
    EXPECT_EQ(out.str(), c.line);
  }
}

}  // namespace
}  // namespace tsqhost
