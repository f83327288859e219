// SPDX-License-Identifier: Apache-2.0
// Pointer moves: the current object, the cursor and the prompt.
#include <gtest/gtest.h>

#include "support/session_fixture.h"
#include "tooltip/frm_tooltip.h"

namespace {

using testing_support::SessionFixture;
using testing_support::SmallDrawing;

TEST(Hover, CursorPromptAndCurrentObjectFollowWhatIsUnderThePointer) {
  struct Case {
    const char* object;  // nullptr: empty space
    bool links_shown;
    int cursor;
    // A pointer to member lets the table name a text before any session exists; the text itself is
    // read from the running session's state further down.
    std::string module::SessionTexts::*prompt;
  };
  const Case cases[] = {
      {nullptr, false, 101, &module::SessionTexts::PromptIdle},
      {nullptr, true, 101, &module::SessionTexts::PromptLinksShown},
      {"plain", false, 101, &module::SessionTexts::PromptNoLink},
      {"empty", false, 101, &module::SessionTexts::PromptNoLink},
      {"linked", false, 102, &module::SessionTexts::PromptOnLink},
      {"linked", true, 102, &module::SessionTexts::PromptOnLink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object ? c.object : "empty space");
    // A fresh session for each case, so no cursor, prompt or current object carries over from the
    // one before.
    SessionFixture f;
    f.Open(SmallDrawing(), "plan.tsq");
    f.Start();
    // Set after Start, because a start puts this flag back to false.
    f.State().LinksShown = c.links_shown;
    auto object = c.object ? f.host.FindObject(c.object) : nullptr;
    f.host.MouseMove(5, 6, object);

    const auto& texts = f.State().Texts;
    EXPECT_EQ(f.host.CursorId(), c.cursor);
    // The member access binds tighter than the plus, so the chosen prompt is read first and the
    // suffix is then appended to it.
    EXPECT_EQ(f.host.StatusText(), texts.*c.prompt + texts.PromptSuffix);
    // Over empty space the expected object is null, so the current object must be null as well.
    EXPECT_TRUE(host::SameObject(f.State().CurrentObject, object));
    EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
  }
}

TEST(Hover, MovesChangeNothingWhileAPopupMenuIsUp) {
  SessionFixture f;
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.host.MouseMove(1, 1, f.host.FindObject("plain"));
  std::string prompt = f.host.StatusText();
  f.Form().SetPopupShown(true);
  // The start left the timer running. It is stopped by hand here, so that the last check can tell
  // whether the move started it again.
  f.Form().Timer1().SetEnabled(false);

  // With no menu up, this move would bring cursor 102 and the link prompt.
  f.host.MouseMove(2, 2, f.host.FindObject("linked"));
  EXPECT_EQ(f.host.CursorId(), 101);
  EXPECT_EQ(f.host.StatusText(), prompt);
  EXPECT_TRUE(host::SameObject(f.State().CurrentObject, f.host.FindObject("plain")));
  EXPECT_FALSE(f.Form().Timer1().Enabled());
}

// A move while a menu is up is not stored: the first move after the menu,
// back where the pointer was before it, is no movement and leaves the
// tooltip up.
TEST(Hover, WhileAPopupMenuIsUpThePointersStoredPositionStays) {
  SessionFixture f;
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  auto linked = f.host.FindObject("linked");
  f.host.MouseMove(3, 3, linked);
  f.host.Tick();
  // Stops the test here if one tick did not bring up the tooltip, as the later checks would then
  // prove nothing.
  ASSERT_TRUE(f.State().ToolTipForm->Visible());
  f.Form().SetPopupShown(true);
  f.host.MouseMove(7, 7, linked);
  f.Form().SetPopupShown(false);
  f.host.MouseMove(3, 3, linked);
  EXPECT_TRUE(f.State().ToolTipForm->Visible());
  // A real movement still hides it.
  f.host.MouseMove(4, 3, linked);
  // Only x changed, from 3 to 4, so a change in one coordinate is enough to count as movement.
  EXPECT_FALSE(f.State().ToolTipForm->Visible());
}

TEST(Hover, AFailingQuestionIsReportedAndTheNextMoveWorksAgain) {
  SessionFixture f;
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.host.Calls().FailMember("GraphicObject.IsAttributeSetPresent", 438,
                            "Object doesn't support this property or method");
  f.host.MouseMove(1, 1, f.host.FindObject("linked"));
  // An assertion, because front() below needs at least one report.
  ASSERT_EQ(f.log.Labels(), std::vector<std::string>{"frmHyperlinks:kvMouse1_MouseMove()"});
  EXPECT_EQ(f.log.reports.front().number, 438);

  f.host.Calls().ClearFaults();
  f.host.MouseMove(2, 2, f.host.FindObject("linked"));
  EXPECT_EQ(f.host.CursorId(), 102);
  // The log still holds the report of the first move, so a count of 1 means the second added none.
  EXPECT_EQ(f.log.reports.size(), 1u);
}

}  // namespace
