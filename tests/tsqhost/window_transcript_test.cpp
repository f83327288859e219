// The command's windows in the transcript: the tooltip's lines, and where a
// drawing position lies on the headless screen.
#include "apps/tsqhost/window_transcript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>

#include "apps/tsqhost/options.h"
#include "apps/tsqhost/script.h"
#include "apps/tsqhost/session_runner.h"

namespace tsqhost {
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

TEST(WindowTranscript, ScreenPointsRoundHalvesAwayFromZeroAndClampToTheScreensRange) {
  struct Case {
    double x, y;
    std::int32_t px, py;
  };
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const Case cases[] = {
      {10.4, 10.5, 10, 11},
      {-2.5, -0.4, -3, 0},
      {1e12, -1e12, kMax, kMin},
      {std::nan(""), std::numeric_limits<double>::infinity(), 0, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    platform::PixelPoint point = ScreenPointOf(c.x, c.y);
    EXPECT_EQ(point.x, c.px);
    EXPECT_EQ(point.y, c.py);
  }
}

}  // namespace
}  // namespace tsqhost
