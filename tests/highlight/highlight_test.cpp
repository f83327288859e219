// SPDX-License-Identifier: Apache-2.0
// Marking the linked objects of the session's sheet and removing the marks.
#include "highlight/highlight.h"

#include <gtest/gtest.h>

#include "editor/is_background.h"
#include "support/session_fixture.h"

namespace {

using testing_support::SessionFixture;
using testing_support::SmallDrawing;

std::vector<std::string> MarkedIds(SessionFixture& f) {
  std::vector<std::string> ids;
  for (const auto& object : f.host.Highlighted()) ids.push_back(f.host.ObjectId(object));
  return ids;
}

TEST(Highlight, MarksLinkedObjectsOfDisplayedLayersWithOneHighlightAndOneRedraw) {
  SessionFixture f;
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.host.Calls().ResetCounts();
  highlight::ShowLinks(f.library);

  // "hidden" is linked but on a hidden layer, "empty" has an empty set, and
  // "detail" lies on another sheet.
  EXPECT_EQ(MarkedIds(f), std::vector<std::string>{"linked"});
  EXPECT_TRUE(f.State().LinksShown);
  EXPECT_EQ(f.host.Calls().Calls("Highlighter.Highlight"), 1u);
  EXPECT_EQ(f.host.Calls().Calls("Application.Refresh"), 1u);
  const auto& texts = f.State().Texts;
  EXPECT_EQ(f.host.StatusText(), texts.PromptLinksShown + texts.PromptSuffix);
  // Every object of the sheet now carries a link set, empty where it has no links.
  EXPECT_TRUE(f.host.FindObject("plain")->IsAttributeSetPresent("_Hyperlinks"));

  highlight::ShowLinks(f.library);
  EXPECT_TRUE(f.host.Highlighted().empty());
  EXPECT_FALSE(f.State().LinksShown);
  EXPECT_EQ(f.host.StatusText(), texts.PromptIdle + texts.PromptSuffix);
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

TEST(Highlight, ASheetWithoutVisibleLinksMarksNothingAndMakesNoRedraw) {
  SessionFixture f;
  auto drawing = SmallDrawing();
  // Only the hidden layer's object keeps its links.
  auto& plan = *drawing.sheets[0];
  plan.objects[0]->attribute_sets.Remove("_Hyperlinks");
  f.Open(drawing, "plan.tsq");
  f.Start();
  f.host.Calls().ResetCounts();
  highlight::ShowLinks(f.library);

  EXPECT_TRUE(f.host.Highlighted().empty());
  EXPECT_FALSE(f.State().LinksShown);
  EXPECT_EQ(f.host.Calls().Calls("Application.Refresh"), 0u);
  const auto& texts = f.State().Texts;
  EXPECT_EQ(f.host.StatusText(), texts.PromptLinksShown + texts.PromptSuffix);
}

// A walk that finds nothing to mark leaves no marks but keeps LinksShown as
// it was (as after the last marked object lost its links), so the menu
// still offers to hide the marks.
TEST(Highlight, AWalkThatMarksNothingKeepsLinksShown) {
  SessionFixture f;
  auto drawing = SmallDrawing();
  drawing.sheets[0]->objects[0]->attribute_sets.Remove("_Hyperlinks");
  f.Open(drawing, "plan.tsq");
  f.Start();
  f.State().LinksShown = true;
  highlight::ShowHyperlinks(f.library);
  EXPECT_TRUE(f.host.Highlighted().empty());
  EXPECT_TRUE(f.State().LinksShown);
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

// The marks are those of the sheet that was active when the session
// started, whichever sheet the user looks at since.
TEST(Highlight, OnlyObjectsOfTheSessionsStartSheetAreMarked) {
  SessionFixture f;
  auto drawing = SmallDrawing();
  auto& detail = *drawing.sheets[1]->objects[0];
  substitute::model::AddAttribute(substitute::model::AddAttributeSet(detail, "_Hyperlinks"),
                                  "more<DEFAULT>", 8, std::string("http://more.example"));
  auto document = f.Open(drawing, "plan.tsq");
  f.Start();
  document->Sheets().at(1)->Activate();
  ASSERT_EQ(document->ActiveSheet()->Name(), "Details");
  highlight::ShowLinks(f.library);
  EXPECT_EQ(MarkedIds(f), std::vector<std::string>{"linked"});
}

TEST(Highlight, FailuresOfTheQuestionsAreHandledAsEachDeserves) {
  struct Case {
    const char* member;
    std::int32_t number;
    std::vector<std::string> labels;  // reports expected, in order
    std::vector<std::string> marked;
  };
  const std::string kFetch = "MHyperlinks:GetHyperlinksAttrSet()";
  const std::string kLayer = "MHyperlinks:IsLayerDisplayed()";
  const Case cases[] = {
      // Objects that do not support attribute sets: the fetch reports, the
      // question's 438 is dropped and the object skipped.
      {"GraphicObject.IsAttributeSetPresent", 438, {kFetch, kFetch, kFetch, kFetch}, {}},
      // Any other failure of the question goes on to take the set: "linked"
      // has one; "plain" has none (its fetch failed), which ends the walk.
      {"GraphicObject.IsAttributeSetPresent",
       70,
       {kFetch, kFetch, "MHyperlinks:ShowHyperlinks()"},
       {}},
      // A layer query that fails counts as a hidden layer; the walk goes on.
      {"LayerTable.QueryLayer", 70, {kLayer, kLayer}, {}},
      // A failing highlight ends the walk under its own label.
      {"Highlighter.Highlight", 70, {"MHyperlinks:ShowHyperlinks()"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    SessionFixture f;
    f.Open(SmallDrawing(), "plan.tsq");
    f.Start();
    f.host.Calls().FailMember(c.member, c.number, "injected");
    highlight::ShowLinks(f.library);
    std::vector<std::string> labels;
    for (const auto& report : f.log.reports) labels.push_back(report.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(MarkedIds(f), c.marked);
    EXPECT_FALSE(f.State().LinksShown);
  }
}

TEST(Highlight, BackgroundSheetsAreToldApart) {
  SessionFixture f;
  auto drawing = SmallDrawing();
  substitute::model::AddSheet(drawing, "Frame", true);
  auto document = f.Open(drawing, "plan.tsq");
  f.Start();
  std::vector<bool> flags;
  for (const auto& sheet : document->Sheets())
    flags.push_back(editor::IsBackground(f.library, sheet));
  EXPECT_EQ(flags, (std::vector<bool>{false, false, true}));

  f.host.Calls().FailMember("BackgroundSheets.GetBackgroundFlag", 5, "injected");
  EXPECT_FALSE(editor::IsBackground(f.library, document->Sheets().back()));
  EXPECT_EQ(f.log.Labels(), std::vector<std::string>{"MGraphics:IsBackground()"});
}

}  // namespace
