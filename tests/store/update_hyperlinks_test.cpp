// SPDX-License-Identifier: Apache-2.0
// Converting the older link sets of the session's sheet.
#include "store/update_hyperlinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "link_test_support.h"

namespace {

using store_testing::DrawingWith;
using store_testing::ReportLabels;
using store_testing::SessionFixture;
using store_testing::Set;
using store_testing::SetsOf;
using store_testing::Text;

// Binds what UpdateHyperlinks reads as a session would: the application,
// the active sheet and the updating prompt.
void BindSession(SessionFixture& f) {
  // UpdateHyperlinks is given only the library, so the application, sheet and prompt must be in
  // the state before it runs. The sheet is taken from the active document, which means the drawing
  // has to be opened first.
  f.State().HostApplication = f.host.Application();
  f.State().HostSheet = f.host.ActiveDocument()->ActiveSheet();
  f.State().Texts.PromptUpdating = "Updating...";
  // Set to a visible text so that a suffix wrongly added to the prompt would show in the status
  // text.
  f.State().Texts.PromptSuffix = " (suffix)";
}

TEST(UpdateHyperlinks, ConvertsOlderSetsAndLeavesEveryOtherObjectAlone) {
  // The objects become o1 to o6 in this order. The second has no sets and must not be given an
  // empty one, which a plain fetch would do. The last has both layouts: its empty link set counts
  // as present, so the older set stays.
  const std::vector<std::vector<Set>> objects = {
      {{"Hyperlinks", {{"1", 8, Text("http://one.com")}}}},
      {},
      {{"_Hyperlinks", {{"x<DEFAULT>", 8, Text("http://x.com")}}}},
      {{"Tessaro", {{"1", 8, Text("http://www.three.com/")}}}},
      {{"Notes", {{"n", 8, Text("a note")}}}},
      {{"_Hyperlinks", {}}, {"Hyperlinks", {{"1", 8, Text("http://kept.com")}}}},
  };
  const std::vector<std::vector<std::string>> after = {
      {R"(_Hyperlinks{one.com<DEFAULT> 8="http://one.com"})"},
      {},
      {R"(_Hyperlinks{x<DEFAULT> 8="http://x.com"})"},
      {R"(_Hyperlinks{three.com<DEFAULT> 8="http://www.three.com/"})"},
      {R"(Notes{n 8="a note"})"},
      {"_Hyperlinks{}", R"(Hyperlinks{1 8="http://kept.com"})"},
  };
  SessionFixture f;
  f.Open(DrawingWith(objects), "x.tsq");
  BindSession(f);

  store::UpdateHyperlinks(f.library);
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE("object " + std::to_string(i + 1));
    EXPECT_EQ(SetsOf(f, "o" + std::to_string(i + 1)), after[i]);
  }
  // The updating prompt alone, without the suffix.
  EXPECT_EQ(f.host.StatusText(), "Updating...");
  EXPECT_EQ(ReportLabels(f), std::vector<std::string>{});
}

TEST(UpdateHyperlinks, AsksForBothOlderSetsOnEveryObject) {
  SessionFixture f;
  // An empty Tessaro set is still an older set: o1 is converted, to an empty link set, while o2
  // has nothing to convert.
  f.Open(DrawingWith({{{"Tessaro", {}}}, {}}), "x.tsq");
  BindSession(f);
  // Without the reset, questions asked during the setup could be added to the seven expected
  // below.
  f.host.Calls().ResetCounts();

  store::UpdateHyperlinks(f.library);
  // Two questions per object from the walk, and three from fetching the
  // first object's set ("_Hyperlinks", "Hyperlinks", "Tessaro").
  EXPECT_EQ(f.host.Calls().Calls("GraphicObject.IsAttributeSetPresent"), 2u + 2u + 3u);
  EXPECT_EQ(SetsOf(f, "o1"), std::vector<std::string>{"_Hyperlinks{}"});
}

// A clean run counts the host calls, then each call fails in turn. The label of the single report
// tells whether the walk itself or one conversion was hit, and that decides which state the
// objects must be in.
TEST(UpdateHyperlinks, AFailureOfTheWalkStopsItAndOneOfAConversionDoesNot) {
  const std::vector<std::vector<Set>> objects = {
      {{"Hyperlinks", {{"1", 8, Text("http://one.com")}, {"2", 8, Text("http://two.com")}}}},
      {},
      {{"Tessaro", {{"1", 8, Text("http://three.com")}}}},
      {{"Hyperlinks", {{"1", 8, Text("http://four.com")}}}},
  };
  // Leaves out o2, which carries no sets and so has no state to compare.
  const std::vector<std::string> legacy = {"o1", "o3", "o4"};
  std::map<std::string, std::vector<std::string>> before, converted;
  std::uint64_t calls = 0;
  {
    SessionFixture f;
    f.Open(DrawingWith(objects), "x.tsq");
    BindSession(f);
    // Both snapshots come from the clean run: this one before the update, the converted one after
    // it.
    for (const auto& id : legacy) before[id] = SetsOf(f, id);
    f.host.Calls().ResetCounts();
    store::UpdateHyperlinks(f.library);
    calls = f.host.Calls().TotalCalls();
    for (const auto& id : legacy) converted[id] = SetsOf(f, id);
  }
  for (std::uint64_t n = 1; n <= calls; ++n) {
    SessionFixture f;
    f.Open(DrawingWith(objects), "x.tsq");
    BindSession(f);
    f.host.Calls().FailNthCall(n, 31337, "injected failure");
    store::UpdateHyperlinks(f.library);
    SCOPED_TRACE("failing call " + std::to_string(n) + ", " + f.host.Calls().LastFailedMember());

    ASSERT_EQ(f.log.reports.size(), 1u);
    const std::string& label = f.log.reports[0].label;
    std::vector<std::string> state;  // per old-layout object: converted, as before, or partly
    for (const auto& id : legacy) {
      std::vector<std::string> sets = SetsOf(f, id);
      // The texts of all sets are compared, so an object that matches neither snapshot counts as
      // partly converted.
      state.push_back(sets == converted[id] ? "converted"
                      : sets == before[id]  ? "before"
                                            : "partly");
    }
    if (label == "MHyperlinks:UpdateHyperlinks()") {
      // The walk stopped: the objects before the failure are converted, the
      // rest are not.
      std::size_t done = 0;
      while (done < state.size() && state[done] == "converted") ++done;
      EXPECT_EQ(
          std::vector<std::string>(state.begin() + static_cast<std::ptrdiff_t>(done), state.end()),
          std::vector<std::string>(state.size() - done, "before"));
    } else {
      // One conversion failed and was reported there; the walk went on.
      EXPECT_EQ(label, "MHyperlinks:GetHyperlinksAttrSet()");
      // Three objects have an older set and one conversion failed, which leaves two.
      EXPECT_EQ(std::count(state.begin(), state.end(), "converted"), 2);
    }
    // The prompt is missing only when setting it was the call that failed. For the other failing
    // calls it must be there, even if the walk stopped early.
    EXPECT_EQ(f.host.StatusText(), f.host.Calls().LastFailedMember() == "Application.SetStatusText"
                                       ? ""
                                       : "Updating...");
  }
}

// Neither BindSession nor UpdateHyperlinks is called here: starting the session has to bind the
// state and convert the sheet by itself, so the drawing is opened before the start.
TEST(UpdateHyperlinks, ASessionStartConvertsTheActiveSheet) {
  SessionFixture f;
  f.Open(DrawingWith({{{"Hyperlinks", {{"1", 8, Text("file://C:\\Plans\\A.TSQ")}}}}}), "x.tsq");
  f.Start();
  EXPECT_EQ(SetsOf(f, "o1"),
            std::vector<std::string>{R"(_Hyperlinks{a.tsq<DEFAULT> 8="file://C:\Plans\A.TSQ"})"});
  EXPECT_EQ(ReportLabels(f), std::vector<std::string>{});
}

}  // namespace
