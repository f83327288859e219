// SPDX-License-Identifier: Apache-2.0
// The command session: its start, its end, the ways it is asked to end, and
// the module state it leaves for the next session.
#include <gtest/gtest.h>

#include "addin/application_binding.h"
#include "host/error.h"
#include "module/window_binding.h"
#include "support/session_fixture.h"
#include "tooltip/frm_tooltip.h"

namespace {

using testing_support::SessionFixture;
using testing_support::SmallDrawing;

TEST(CommandSession, StartBindsTheActiveDrawingLoadsTextsAndShowsTheIdlePrompt) {
  SessionFixture f;
  auto application = f.host.Application();
  application->SetSuspendedFlag(true);
  auto document = f.Open(SmallDrawing(), "plan.tsq");
  f.Start();

  auto& state = f.State();
  EXPECT_TRUE(host::SameObject(state.HostApplication, application));
  EXPECT_TRUE(host::SameObject(state.HostDocument, document));
  EXPECT_EQ(state.HostSheet->Name(), "Plan");
  EXPECT_NE(state.HostWindow, nullptr);
  EXPECT_NE(state.LinkHighlighter, nullptr);
  // The highlighter is attached to the application the session works in.
  EXPECT_TRUE(host::SameObject(f.host.HighlighterApplication(), application));
  EXPECT_TRUE(state.SavedAppFlag);
  EXPECT_FALSE(application->SuspendedFlag());
  EXPECT_FALSE(state.Texts.PromptIdle.empty());
  EXPECT_EQ(f.host.StatusText(), state.Texts.PromptIdle + state.Texts.PromptSuffix);
  EXPECT_TRUE(f.Form().Timer1().Enabled());
  EXPECT_EQ(f.Form().Timer1().Interval(), 700);
  EXPECT_TRUE(f.Form().ListensToApplicationEvents());
  EXPECT_TRUE(f.host.CommandRunning());
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

TEST(CommandSession, ExitRestoresTheFlagEmptiesThePromptAndReleasesEverything) {
  SessionFixture f;
  f.host.Application()->SetSuspendedFlag(true);
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.Form().ExitHyperlink();
  f.host.RunPending();

  auto& state = f.State();
  EXPECT_FALSE(f.host.CommandRunning());
  EXPECT_EQ(f.host.StatusText(), "");
  EXPECT_TRUE(f.host.Application()->SuspendedFlag());
  EXPECT_EQ(state.HostApplication, nullptr);
  EXPECT_EQ(state.HostDocument, nullptr);
  EXPECT_EQ(state.HostSheet, nullptr);
  EXPECT_EQ(state.HostWindow, nullptr);
  EXPECT_EQ(state.LinkHighlighter, nullptr);
  EXPECT_TRUE(state.Texts.PromptIdle.empty());
  EXPECT_FALSE(f.Form().Visible());
  EXPECT_FALSE(f.Form().ListensToApplicationEvents());
  EXPECT_TRUE(f.log.reports.empty());
}

TEST(CommandSession, NoActiveDrawingReportsEndsTheCommandAndStartsNoTimer) {
  SessionFixture f;
  f.Start();

  ASSERT_EQ(f.log.Labels(), std::vector<std::string>{"MHyperlinks:ApplicationInit()"});
  EXPECT_FALSE(f.host.CommandRunning());
  EXPECT_FALSE(f.Form().Timer1().Enabled());
  EXPECT_TRUE(f.State().Texts.PromptSuffix.empty());
  // Session end ran whole: the prompt was emptied and nothing more failed.
  EXPECT_EQ(f.host.StatusText(), "");
  EXPECT_EQ(f.State().HostApplication, nullptr);
}

TEST(CommandSession, AResourceLibraryThatCannotBeLoadedLeavesEveryTextEmpty) {
  testing_support::DrawingFolder empty;
  SessionFixture f(empty.Path().string());
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();

  ASSERT_EQ(f.log.reports.size(), 1u);
  const auto& report = f.log.reports.front();
  EXPECT_EQ(report.label,
            "frmHyperlinks:kvCommand1_Initialize()--Failed to Load tsqHyperLinks_<>.dll "
            "Resource Lib");
  EXPECT_EQ(report.number, 0);
  EXPECT_EQ(report.description, "");
  EXPECT_EQ(report.source, "");
  EXPECT_EQ(report.style, 48);
  EXPECT_TRUE(f.host.CommandRunning());
  EXPECT_EQ(f.host.StatusText(), "");
  EXPECT_TRUE(f.Form().Timer1().Enabled());
  EXPECT_EQ(f.State().ResourceLibrary, nullptr);
}

TEST(CommandSession, AFailingLocatorSkipsTheRestOfTheStart) {
  SessionFixture f;
  f.host.Application()->SetSuspendedFlag(true);
  f.Open(SmallDrawing(), "plan.tsq");
  f.host.Calls().FailMember("ResourceLocator.ResourceFileName", 429,
                            "ActiveX component can't create object");
  f.Start();

  ASSERT_EQ(f.log.Labels(), std::vector<std::string>{"frmHyperlinks:kvCommand1_Initialize()"});
  EXPECT_EQ(f.log.reports.front().number, 429);
  EXPECT_TRUE(f.host.Application()->SuspendedFlag());
  EXPECT_TRUE(f.State().Texts.PromptIdle.empty());
  EXPECT_FALSE(f.Form().Timer1().Enabled());
  EXPECT_FALSE(f.Form().ListensToApplicationEvents());
  EXPECT_TRUE(f.host.CommandRunning());
}

TEST(CommandSession, ClosingAnotherDrawingKeepsTheSessionClosingItsOwnEndsIt) {
  SessionFixture f;
  auto other = f.Open(SmallDrawing(), "other.tsq");
  auto own = f.Open(SmallDrawing(), "own.tsq");
  f.Start();

  EXPECT_TRUE(f.host.CloseDocument(other));
  f.host.RunPending();
  EXPECT_TRUE(f.host.CommandRunning());

  EXPECT_TRUE(f.host.CloseDocument(own));
  f.host.RunPending();
  EXPECT_FALSE(f.host.CommandRunning());
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

TEST(CommandSession, ClosingAnyWindowEndsTheSession) {
  SessionFixture f;
  auto own = f.Open(SmallDrawing(), "own.tsq");
  f.Start();
  auto window = f.host.Application()->ActiveWindow();
  f.host.CloseWindow(window);
  f.host.RunPending();
  EXPECT_FALSE(f.host.CommandRunning());
  EXPECT_TRUE(f.log.escaped.empty());
}

TEST(CommandSession, ClosingTheHiddenFormFromItsMenuEndsTheCommandButKeepsTheForm) {
  struct Case {
    module::UnloadMode mode;
    bool unloads;
    bool ends_command;
  };
  for (const Case& c : {Case{module::UnloadMode::FormControlMenu, false, true},
                        Case{module::UnloadMode::FormCode, true, false},
                        Case{module::UnloadMode::AppWindows, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SessionFixture f;
    f.Open(SmallDrawing(), "plan.tsq");
    f.Start();
    EXPECT_EQ(f.Form().Unload(c.mode), c.unloads);
    EXPECT_EQ(f.Form().Loaded(), !c.unloads);
    f.host.RunPending();
    if (c.ends_command) {
      EXPECT_FALSE(f.host.CommandRunning());
    }
    EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
  }
}

TEST(CommandSession, TheHoverTimerStopsWithTheSession) {
  SessionFixture f;
  auto document = f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.host.MouseMove(0, 0, f.host.FindObject("linked"));
  f.Form().ExitHyperlink();
  f.host.RunPending();
  EXPECT_FALSE(f.Form().Timer1().Enabled());

  // Neither on the ended session's object nor after its drawing closed does
  // a tick show a tooltip or report anything.
  f.host.Tick();
  f.host.CloseDocument(document);
  f.host.Tick();
  f.host.Tick();
  EXPECT_FALSE(f.State().ToolTipForm->Visible());
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

TEST(CommandSession, ASecondSessionInTheSameLibraryStartsFromTheStateTheFirstLeft) {
  SessionFixture f;
  auto application = f.host.Application();
  f.Open(SmallDrawing(), "plan.tsq");
  application->SetSuspendedFlag(true);
  f.Start();
  f.host.MouseMove(1, 1, f.host.FindObject("linked"));
  f.State().DialogMode = module::ModeEdit;
  f.State().LinksShown = true;
  f.Form().ExitHyperlink();
  f.host.RunPending();
  ASSERT_NE(f.State().CurrentObject, nullptr);

  // A new class instance in the same library: the state outlived the
  // session, apart from what the new start replaces.
  f.Release();
  application->SetSuspendedFlag(false);
  f.Start();
  // Only the object under the pointer is forgotten: the new session has
  // none until the pointer is over one of its objects.
  EXPECT_EQ(f.State().CurrentObject, nullptr);
  EXPECT_EQ(f.State().DialogMode, module::ModeEdit);
  EXPECT_FALSE(f.State().LinksShown);
  EXPECT_FALSE(f.State().SavedAppFlag);
  EXPECT_TRUE(f.host.CommandRunning());
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

// However the last session ended with the pointer on a linked object (its
// drawing closed under the pointer, or a link followed into another
// drawing), the next session's ticks show no tooltip and report nothing
// until the pointer is over an object of its own sheet.
TEST(CommandSession, ANewSessionStartsWithNothingUnderThePointer) {
  struct Case {
    const char* how;
    bool follow_link;  // else the drawing is closed
  } cases[] = {{"drawing closed", false}, {"drawing link followed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SessionFixture f;
    const std::string other_path = f.folder.PathOf("other.tsq");
    auto other = f.Open(SmallDrawing(), "other.tsq");
    substitute::model::Drawing first = SmallDrawing();
    auto& door = substitute::model::AddObject(
        *first.sheets[0], "door", substitute::model::Shape::kRect, {80, 0, 10, 10}, "0");
    const std::string link = "file://" + other_path;
    substitute::model::AddAttribute(substitute::model::AddAttributeSet(door, "_Hyperlinks"),
                                    "other plan<DEFAULT>", 8, link);
    substitute::model::AddAttribute(substitute::model::AddAttributeSet(door, "_TSQTarget"), link, 8,
                                    link + "!Plan");
    auto document = f.Open(first, "first.tsq");
    f.Start();
    f.host.MouseMove(85, 5, f.host.FindObject("door"));
    if (c.follow_link) {
      f.host.MouseClick(host::kLeftButton, 85, 5, f.host.FindObject("door"));
    } else {
      f.host.CloseDocument(document);
    }
    f.host.RunPending();
    ASSERT_FALSE(f.host.CommandRunning());
    ASSERT_TRUE(host::SameObject(f.host.ActiveDocument(), other));

    f.Release();
    f.Start();
    f.host.Tick();
    f.host.Tick();
    EXPECT_EQ(f.State().CurrentObject, nullptr);
    EXPECT_FALSE(f.State().ToolTipForm->Visible());
    EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
    // Over an object of this session's sheet the tooltip comes as usual.
    f.host.MouseMove(5, 5, f.host.FindObject("linked"));
    f.host.Tick();
    EXPECT_TRUE(f.State().ToolTipForm->Visible());
  }
}

// Session end writes back only a flag that this session read: a start
// that failed before reading it leaves the application's flag as it is,
// also when an earlier session saved another value.
TEST(CommandSession, AFailedStartLeavesTheSuspendedFlagAsItWas) {
  struct Case {
    const char* what;
    bool earlier_session;  // one that saved True and ended first
    bool flag_at_failed_start;
  } cases[] = {
      {"first session", false, true},
      {"after a session that saved True", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionFixture f;
    auto application = f.host.Application();
    if (c.earlier_session) {
      application->SetSuspendedFlag(true);
      auto document = f.Open(SmallDrawing(), "plan.tsq");
      f.Start();
      f.host.CloseDocument(document);
      f.host.RunPending();
      f.Release();
    }
    application->SetSuspendedFlag(c.flag_at_failed_start);
    f.Start();  // no drawing is open
    ASSERT_EQ(f.log.Labels(), std::vector<std::string>{"MHyperlinks:ApplicationInit()"});
    EXPECT_FALSE(f.host.CommandRunning());
    EXPECT_EQ(application->SuspendedFlag(), c.flag_at_failed_start);
  }
}

TEST(CommandSession, ReleasingTheClassUnloadsItsWindowsAndTheResourceLibrary) {
  SessionFixture f;
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.Form().ExitHyperlink();
  f.host.RunPending();
  auto form = f.State().CommandForm;
  f.Release();
  EXPECT_FALSE(form->Loaded());
  EXPECT_FALSE(f.State().ToolTipForm->Loaded());
  EXPECT_EQ(f.State().ResourceLibrary, nullptr);
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

TEST(CommandSession, ReactivationResetsTheOrdinaryCursor) {
  SessionFixture f;
  f.Open(SmallDrawing(), "plan.tsq");
  f.Start();
  f.host.MouseMove(3, 3, f.host.FindObject("linked"));
  EXPECT_EQ(f.host.CursorId(), 102);
  f.host.ReactivateCommand();
  EXPECT_EQ(f.host.CursorId(), 101);
}

}  // namespace

namespace {

// Closes the drawing's window while the link editor is up, as a user may.
struct WindowCloser : module::WindowBinding {
  explicit WindowCloser(testing_support::SessionFixture& fixture) : f(fixture) {}
  void FormShown(const module::Form&, bool) override {}
  void FormHidden(const module::Form&) override {}
  void RunModal(module::Form& form) override {
    f.host.CloseWindow(f.host.Application()->ActiveWindow());
    f.host.RunPending();
    editor_visible_after_end = form.Visible();
  }
  testing_support::SessionFixture& f;
  bool editor_visible_after_end = true;
};

TEST(CommandSession, EndingTheSessionHidesTheLinkEditor) {
  testing_support::SessionFixture f;
  WindowCloser closer(f);
  f.library.SetWindowBinding(&closer);
  f.Open(testing_support::SmallDrawing(), "plan.tsq");
  f.Start();
  f.host.MouseClick(host::kLeftButton, 1, 1, f.host.FindObject("plain"));
  EXPECT_FALSE(f.host.CommandRunning());
  EXPECT_FALSE(closer.editor_visible_after_end);
}

}  // namespace
