// SPDX-License-Identifier: Apache-2.0
// tsqhost's --desktop option, which opens the viewer instead of a replay.
#include <gtest/gtest.h>

#include "apps/replay/options.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

TEST(DesktopOption, OpensTheViewerWithOrWithoutDrawings) {
  Options options = ParseOptions({"--desktop", "a.tsq", "b.tsq"});
  EXPECT_TRUE(options.desktop);
  EXPECT_EQ(options.drawings, (std::vector<std::string>{"a.tsq", "b.tsq"}));
  EXPECT_TRUE(ParseOptions({"--desktop"}).desktop);
  EXPECT_FALSE(ParseOptions({"a.tsq"}).desktop);
}

TEST(DesktopOption, ExcludesAScript) {
  EXPECT_THROW(ParseOptions({"--desktop", "a.tsq", "--script", "run.tsqs"}), UsageError);
  // A replay still needs a drawing.
  EXPECT_THROW(ParseOptions({"--script", "run.tsqs"}), UsageError);
}

}  // namespace
}  // namespace tsqhost
