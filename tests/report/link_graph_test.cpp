// SPDX-License-Identifier: Apache-2.0
// The picture of a set's links as DOT text, on copies of the test sets.
#include "report/link_graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "report/link_check.h"
#include "report/link_report.h"
#include "report_fixture.h"

namespace report::testing {
namespace {

namespace fs = std::filesystem;

// Turns the checked links of one or more drawings into DOT text and searches that text for boxes,
// nodes, arrows and colours. GraphOf collects the rows of all given drawings before it draws, so
// links between them meet in one picture. Node ids are generated, so a test first finds an id by
// its label with NodeOf and then looks for the arrow between two ids. The last test takes the
// quoting of strings by itself.
class LinkGraphTest : public ReportTest {
 protected:
  std::string GraphOf(const std::vector<fs::path>& drawings) {
    std::vector<LinkRow> rows;
    for (const fs::path& drawing : drawings) {
      std::vector<LinkRow> read = ReadLinks(*Open(drawing), Namer());
      // Has to run before the graph is made: it supplies the reasons, such as a file that does not
      // exist, that the tooltip of a broken arrow shows.
      CheckLinks(*host.Application(), files, read);
      rows.insert(rows.end(), read.begin(), read.end());
    }
    // Paths are shown relative to the test folder with forward slashes, as "sound/plan.tsq", so
    // the expected labels do not depend on where the copy lies.
    return LinkGraph(rows, files, [this](const std::string& path) {
      return fs::path(path).lexically_relative(folder.Path()).generic_string();
    });
  }
  // The node id that `label` has in `dot`, "" when none.
  static std::string NodeOf(const std::string& dot, const std::string& label) {
    std::smatch match;
    // Characters special to a regex get a backslash, so "valve.sym" is searched as "valve\.sym"
    // and its dot matches only a dot. The closing quote demands the whole label, and case counts,
    // so the sheet "Plan" is not confused with an arrow named "plan".
    const std::regex node(
        "(n[0-9]+) \\[label=\"" +
        std::regex_replace(label, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "\"");
    return std::regex_search(dot, match, node) ? match[1].str() : "";
  }
};

TEST_F(LinkGraphTest, DrawingsHoldTheirSheetsAndEachLinkIsAnArrowNamedByTheLink) {
  const fs::path set = CopySet("sound");
  const std::string dot = GraphOf({set / "plan.tsq", set / "annex.tsq"});
  ASSERT_TRUE(dot.starts_with("digraph links {")) << dot;
  // One box per drawing, its label the path shown, its sheets inside.
  EXPECT_NE(dot.find("label=\"sound/plan.tsq\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("label=\"sound/annex.tsq\""), std::string::npos) << dot;
  const std::string plan = NodeOf(dot, "Plan"), details = NodeOf(dot, "Details"),
                    elevation = NodeOf(dot, "Elevation");
  ASSERT_FALSE(plan.empty() || details.empty() || elevation.empty()) << dot;
  struct Case {
    std::string from, to, name;
  } arrows[] = {
      {plan, elevation, "annex"},
      {elevation, plan, "plan"},
      {plan, details, "details"},
      {details, plan, "plan"},
      {plan, NodeOf(dot, "valve.sym"), "valve symbol"},
      {plan, NodeOf(dot, "mailto:office@example.com"), "mail"},
  };
  for (const Case& arrow : arrows) {
    SCOPED_TRACE(arrow.name);
    // The text sought ends after the name's closing quote, not at the bracket, so further
    // attributes may follow.
    EXPECT_NE(dot.find("  " + arrow.from + " -> " + arrow.to + " [label=\"" + arrow.name + "\""),
              std::string::npos)
        << dot;
  }
  // Web addresses gather under their host, files under their folder.
  EXPECT_NE(dot.find("label=\"www.example.com\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("label=\"sound/parts\""), std::string::npos) << dot;
  EXPECT_EQ(dot.find("c62828"), std::string::npos) << "nothing is broken in the sound set";
  // Reads, checks and draws everything a second time: ids and order must not vary between runs.
  EXPECT_EQ(dot, GraphOf({set / "plan.tsq", set / "annex.tsq"})) << "one set, one text";
}

TEST_F(LinkGraphTest, ABrokenLinkIsRedWithItsReasonsAndAMissingFileIsDashed) {
  const fs::path set = CopySet("broken");
  const std::string dot = GraphOf({set / "broken.tsq"});
  // Group 1 catches the id of the arrow's target, group 2 the reasons. Excluding line breaks keeps
  // the match within one arrow's line.
  static const std::regex broken_arrow(
      "-> (n[0-9]+) \\[label=\"nowhere\", color=\"#c62828\"[^\\n]*tooltip=\"broken: ([^\"]*)\"");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(dot, match, broken_arrow)) << dot;
  EXPECT_NE(match[2].str().find("does not exist"), std::string::npos) << match[2];
  // Uses the id just caught, so it is the very node the broken arrow points to that must be red.
  EXPECT_NE(dot.find(match[1].str() + " [label=\"Main\", shape=box, color=\"#c62828\""),
            std::string::npos)
      << dot;
}

TEST_F(LinkGraphTest, QuotesBackslashesAndControlCharactersCannotBreakTheText) {
  // Quotes and backslashes gain a backslash, and a line break becomes the two characters \n. The
  // bell and escape characters each become a blank, hence two blanks before "esc". Bytes above
  // 0x7f pass unchanged, which keeps UTF-8 text whole.
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\plans\\a.tsq", "\"C:\\\\plans\\\\a.tsq\""},
      {"two\nlines", "\"two\\nlines\""},
      {std::string("bell\a esc\x1b[31m"), "\"bell  esc [31m\""},
      {"\xe5\x9b\xb3\xe9\x9d\xa2", "\"\xe5\x9b\xb3\xe9\x9d\xa2\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DotString(c.text), c.quoted);
  }
}

}  // namespace
}  // namespace report::testing
