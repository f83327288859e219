// SPDX-License-Identifier: Apache-2.0
// The command's windows in the transcript: the tooltip's lines.
#include "apps/tsqhost/window_transcript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "apps/tsqhost/session_runner.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

namespace fs = std::filesystem;

// Runs `script_text` on the sample site plan from the repository's root and
// returns the transcript.
std::string Transcript(const std::string& script_text) {
  fs::path previous = fs::current_path();
  fs::current_path(TSQ_SOURCE_DIR);
  SessionConfig config;
  config.drawings = {"examples/site-plan.tsq"};
  config.module_folder = TSQ_BINARY_DIR;
  std::ostringstream out;
  std::ostringstream err;
  int status = RunSession(config, ParseScriptText(script_text, "t.tsqs"), out, err);
  fs::current_path(previous);
  EXPECT_EQ(status, kExitOk) << err.str();
  EXPECT_EQ(err.str(), "");
  return out.str();
}

TEST(WindowTranscript, TheTooltipIsShownBesideThePointerAndHiddenWhenItMoves) {
  // The house's centre is (50, 80); its default link is "ground floor".
  std::string out = Transcript("move house\ntick\nmove 10 10\n");
  EXPECT_NE(out.find("> tick\n"
                     "tooltip \"ground floor\" at 68 80 size 88x15\n"
                     "> move 10 10\n"
                     "tooltip hidden\n"
                     "cursor 101\n"),
            std::string::npos)
      << out;
}

TEST(WindowTranscript, APositionInTheDrawingIsRoundedToThePixelThePointerIsOn) {
  // Over the tree, whose default link is "tree symbol".
  std::string out = Transcript("move 160.6 110.4\ntick\n");
  EXPECT_NE(out.find("> tick\ntooltip \"tree symbol\" at 179 110 size 81x15\n"), std::string::npos)
      << out;
}

TEST(WindowTranscript, NothingOfTheQuitAppearsAfterTheLastStep) {
  std::string out = Transcript("move house\ntick\n");
  const std::string last = "> tick\ntooltip \"ground floor\" at 68 80 size 88x15\n";
  ASSERT_GE(out.size(), last.size());
  EXPECT_EQ(out.substr(out.size() - last.size()), last) << out;
}

}  // namespace
}  // namespace tsqhost
