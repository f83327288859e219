// SPDX-License-Identifier: Apache-2.0
// Clicks and the popup menus: what each click does, how the menus are made,
// and what each menu command runs.
#include "interaction/click.h"

#include <gtest/gtest.h>

#include "editor/frm_edit_url.h"
#include "host/error.h"
#include "module/window_binding.h"
#include "platform/scripted/scripted_dialogs.h"
#include "platform/scripted/scripted_processes.h"
#include "support/session_fixture.h"

namespace {

using testing_support::SessionFixture;
using testing_support::SmallDrawing;

// Records the menus the host shows and answers each with the next queued id.
struct MenuRecorder {
  // The chooser holds this recorder's address, so the recorder has to stay where it is for as long
  // as the host may show a menu.
  explicit MenuRecorder(SessionFixture& f) {
    f.host.SetMenuChooser([this](const substitute::Menu& menu) {
      menus.push_back(menu);
      // With no answer queued the menu counts as dismissed: 0 is the id of none of the items these
      // tests expect.
      if (answers.empty()) return 0;
      std::int32_t id = answers.front();
      answers.erase(answers.begin());
      return id;
    });
  }
  // The last menu as "id:flags" entries.
  std::vector<std::string> Items() const {
    // Reads the last recorded menu, so a menu must have been shown before. The item's text follows
    // the flags, as in "30:0:site".
    std::vector<std::string> items;
    for (const auto& item : menus.back().items) {
      items.push_back(std::to_string(item.id) + ":" + std::to_string(item.flags) + ":" + item.text);
    }
    return items;
  }
  std::vector<substitute::Menu> menus;
  std::vector<std::int32_t> answers;
};

// Records the modes in which the link editor is opened and closes it.
struct EditorRecorder : module::WindowBinding {
  explicit EditorRecorder(SessionFixture& f) : state(f.State()) {
    f.library.SetWindowBinding(this);
  }
  void FormShown(const module::Form&, bool) override {}
  void FormHidden(const module::Form&) override {}
  void RunModal(module::Form& form) override {
    // The mode is noted at the moment the form is run, through the reference to the live session
    // state. Hiding the form straight away plays a user who closes the editor without an entry, so
    // the test does not wait for input.
    modes.push_back(state.DialogMode);
    form.Hide();
  }
  module::ModuleState& state;
  std::vector<std::int16_t> modes;
};

class Clicks : public ::testing::Test {
 protected:
  void SetUp() override {
    f.platform.SetProcesses(processes);
    f.platform.SetFileAssociations(associations);
    f.platform.SetDialogs(dialogs);
    document = f.Open(SmallDrawing(), "plan.tsq");
    f.Start();
  }
  const module::SessionTexts& Texts() { return f.State().Texts; }
  std::string Text(std::int32_t id) { return f.State().ResourceLibrary->String(id).value_or(""); }

  // Declared first because the two recorders below take it in their initializers, and members are
  // built in the order of declaration.
  SessionFixture f;
  EditorRecorder editor{f};
  MenuRecorder menus{f};
  platform::scripted::ScriptedProcesses processes;
  // Built on the process list above it, so a program opened for a link shows up in
  // processes.Started(). Only ".htm" has a program here.
  platform::scripted::ScriptedFileAssociations associations{processes,
                                                            {{".htm", "/usr/bin/web-browser"}}};
  platform::scripted::ScriptedDialogs dialogs;
  std::shared_ptr<host::Document> document;
};

TEST_F(Clicks, TheObjectMenuListsTheLinksThenTheLinkCommands) {
  struct Case {
    const char* object;
    std::vector<std::string> items;
  };
  // Links take the ids from 30 up, in the order of the set, and separator 9 is there only when
  // links precede it. Without links, items 11 and 12 carry flag 1 instead of 0.
  const Case cases[] = {
      {"linked",
       {"30:0:site", "31:0:notes", "9:2048:Separator", "10:0:" + Text(46040), "11:0:" + Text(46041),
        "12:0:" + Text(46042), "19:2048:Separator", "20:0:" + Text(46049)}},
      {"plain",
       {"10:0:" + Text(46040), "11:1:" + Text(46041), "12:1:" + Text(46042), "19:2048:Separator",
        "20:0:" + Text(46049)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    f.host.MouseClick(host::kRightButton, 3, 4, f.host.FindObject(c.object));
    EXPECT_EQ(menus.Items(), c.items);
    EXPECT_EQ(menus.menus.back().x, 3);
    // Nothing was chosen, so the next click only restores the prompt. Without this one, that would
    // be the right click of the next case, and its menu would not be recorded.
    f.host.MouseClick(host::kLeftButton, 3, 4, nullptr);  // after the dismissal
  }
  // The object without links got an empty link set, and still hovers as unlinked.
  EXPECT_TRUE(f.host.FindObject("plain")->IsAttributeSetPresent("_Hyperlinks"));
  // Hovering is tried after the menu, because the menu is what gave the object its empty set: a
  // present set alone must not turn the cursor to 102, the id expected over "linked".
  f.host.MouseMove(7, 7, f.host.FindObject("plain"));
  EXPECT_EQ(f.host.CursorId(), 101);
}

TEST_F(Clicks, TheSpaceMenuOffersTheMarksZoomAndTheWindowCommand) {
  // Only the text of the first item depends on LinksShown. Its id stays 15 in both rounds.
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    f.State().LinksShown = shown;
    f.host.MouseClick(host::kRightButton, 1, 1, nullptr);
    EXPECT_EQ(menus.Items(), (std::vector<std::string>{"15:0:" + Text(shown ? 46050 : 46045),
                                                       "16:0:" + Text(46046), "17:0:" + Text(46047),
                                                       "18:0:" + Text(46048), "19:2048:Separator",
                                                       "20:0:" + Text(46049)}));
    f.host.MouseClick(host::kLeftButton, 1, 1, nullptr);
  }
}

TEST_F(Clicks, ADismissedMenuMakesTheNextClickOnlyRestorePromptAndCursor) {
  auto linked = f.host.FindObject("linked");
  // The move puts the linked object's cursor, 102, in place, so that the checks below can tell a
  // kept cursor from a restored one.
  f.host.MouseMove(2, 2, linked);
  f.host.MouseClick(host::kRightButton, 2, 2, linked);
  EXPECT_EQ(f.host.StatusText(), "");
  // The guard outlives the menu itself: the chooser has already returned 0 by now, and the flag
  // still stands.
  EXPECT_TRUE(f.Form().PopupShown());

  // Moves are inert until the next click.
  f.host.MouseMove(30, 30, f.host.FindObject("plain"));
  EXPECT_EQ(f.host.StatusText(), "");
  // A move that was handled would have given 101, the cursor for "plain".
  EXPECT_EQ(f.host.CursorId(), 102);

  // That click, whatever it is, only restores prompt and cursor.
  f.host.MouseClick(host::kLeftButton, 2, 2, linked);
  EXPECT_EQ(f.host.StatusText(), Texts().PromptIdle + Texts().PromptSuffix);
  EXPECT_EQ(f.host.CursorId(), 101);
  EXPECT_FALSE(f.Form().PopupShown());
  // The click fell on a linked object with the left button, which would otherwise have started the
  // web program.
  EXPECT_TRUE(processes.Started().empty());

  // The click after it acts normally: it follows the default web link.
  f.host.MouseClick(host::kLeftButton, 2, 2, linked);
  ASSERT_EQ(processes.Started().size(), 1u);
  EXPECT_EQ(processes.Started()[0].program, "/usr/bin/web-browser");
  EXPECT_EQ(processes.Started()[0].arguments,
            std::vector<std::string>{"http://www.example.com/site"});
  // Following a web link leaves the command running. A link into a drawing ends it, as a later
  // test shows.
  EXPECT_TRUE(f.host.CommandRunning());
}

TEST_F(Clicks, LeftClicksFollowAddOrMarkAndOtherButtonsOnlyChooseTheObject) {
  auto plain = f.host.FindObject("plain");
  f.host.MouseClick(host::kLeftButton, 1, 1, plain);
  // An object without links has nothing to follow, so a left click on it opens the editor to add
  // one.
  EXPECT_EQ(editor.modes, std::vector<std::int16_t>{module::ModeAdd});

  f.host.MouseClick(host::kLeftButton, 1, 1, nullptr);
  EXPECT_TRUE(f.State().LinksShown);
  // A click on empty space marks the links but does not clear the current object, which is still
  // the one clicked before.
  EXPECT_TRUE(host::SameObject(f.State().CurrentObject, plain));

  auto linked = f.host.FindObject("linked");
  f.host.MouseClick(3, 1, 1, linked);
  EXPECT_TRUE(host::SameObject(f.State().CurrentObject, linked));
  EXPECT_TRUE(menus.menus.empty());
  EXPECT_TRUE(processes.Started().empty());
  // The one mode counted is from the left click on "plain" above; button 3 added none.
  EXPECT_EQ(editor.modes.size(), 1u);
}

TEST_F(Clicks, MenuCommandsRunAndReleaseTheMenuGuard) {
  struct Case {
    const char* object;  // nullptr: empty space
    std::int32_t item;
    double zoom;  // expected zoom factor afterwards
    std::vector<std::int16_t> modes;
    std::size_t started;
  };
  // The window starts at a zoom factor of 1.0, so item 16 brings it to 2.0 and item 17 to 0.5.
  // Item 31 is the link at position 1, counted from 30.
  const Case cases[] = {
      {nullptr, 16, 2.0, {}, 0},
      {nullptr, 17, 0.5, {}, 0},
      {"linked", 10, 1.0, {module::ModeAdd}, 0},
      {"linked", 11, 1.0, {module::ModeChooseToEdit}, 0},
      {"linked", 12, 1.0, {module::ModeChooseToRemove}, 0},
      {"linked", 31, 1.0, {}, 1},  // the second link, found by its caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case has its own session, since zoom factor, guard and recorded calls would otherwise
    // carry over into the next.
    SessionFixture g;
    EditorRecorder recorder(g);
    MenuRecorder chooser(g);
    platform::scripted::ScriptedProcesses started;
    platform::scripted::ScriptedFileAssociations web_program{started,
                                                             {{".htm", "/usr/bin/web-browser"}}};
    g.platform.SetProcesses(started);
    g.platform.SetFileAssociations(web_program);
    g.Open(SmallDrawing(), "plan.tsq");
    g.Start();
    // Queued before the click, because the menu is shown and answered while MouseClick() runs.
    chooser.answers = {c.item};
    auto object = c.object ? g.host.FindObject(c.object) : nullptr;
    g.host.MouseClick(host::kRightButton, 1, 1, object);
    EXPECT_DOUBLE_EQ(g.host.Application()->ActiveWindow()->ZoomFactor(), c.zoom);
    EXPECT_EQ(recorder.modes, c.modes);
    EXPECT_EQ(started.Started().size(), c.started);
    // A chosen command clears the guard by itself, so no extra click is needed as after a
    // dismissal.
    EXPECT_FALSE(g.Form().PopupShown());
    EXPECT_TRUE(g.log.reports.empty()) << g.log.Labels().front();
  }
}

// The space menu's first item marks the linked objects and, offered as
// its other text once they are marked, removes the marks again.
TEST_F(Clicks, TheSpaceMenusFirstItemShowsThenHidesTheLinks) {
  // The steps share one session and depend on their order: the second finds the marks the first
  // one made.
  const struct {
    std::int32_t offered;  // the item's text
    bool shown_after;
    std::vector<std::string> marked;
    std::string prompt;
  } steps[] = {
      {46045, true, {"linked"}, Texts().PromptLinksShown + Texts().PromptSuffix},
      {46050, false, {}, Texts().PromptIdle + Texts().PromptSuffix},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.offered);
    menus.answers = {interaction::kItemShowLinks};
    f.host.MouseClick(host::kRightButton, 1, 1, nullptr);
    // The recorder copied the menu when it was shown, so this is the text offered before the
    // command changed LinksShown.
    EXPECT_EQ(menus.Items().front(), "15:0:" + Text(step.offered));
    EXPECT_EQ(f.State().LinksShown, step.shown_after);
    std::vector<std::string> marked;
    for (const auto& object : f.host.Highlighted()) marked.push_back(f.host.ObjectId(object));
    EXPECT_EQ(marked, step.marked);
    EXPECT_EQ(f.host.StatusText(), step.prompt);
    EXPECT_FALSE(f.Form().PopupShown());
  }
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

TEST_F(Clicks, AFailingWindowCommandKeepsTheMenuGuard) {
  f.host.Calls().FailMember("Window.WindowCommand", 70, "injected");
  menus.answers = {18};
  f.host.MouseClick(host::kRightButton, 1, 1, nullptr);
  EXPECT_EQ(f.log.Labels(), std::vector<std::string>{"frmHyperlinks:ProcessMenuSelection()"});
  // The guard stays up as after a dismissed menu, although an item was chosen.
  EXPECT_TRUE(f.Form().PopupShown());
}

TEST_F(Clicks, ZoomingBeyondTheRangeOfNumbersIsReportedAndKeepsTheFactor) {
  auto window = f.host.Application()->ActiveWindow();
  // Twice 1e308 is 2e308, above the largest double of about 1.8e308, so zooming in has no finite
  // result.
  window->SetZoomFactor(1e308);
  interaction::ZoomIn(f.library);
  ASSERT_EQ(f.log.Labels(), std::vector<std::string>{"frmHyperlinks:ZoomIn()"});
  EXPECT_EQ(f.log.reports.front().number, 6);
  // Compared exactly, since the factor must not have been written at all.
  EXPECT_EQ(window->ZoomFactor(), 1e308);
}

TEST_F(Clicks, RemovingTheOnlyLinkAsksFirstWithoutTheDialog) {
  // No comes first because Yes removes the only link, which would leave the second round nothing
  // to ask about.
  for (auto answer : {platform::MessageAnswer::No, platform::MessageAnswer::Yes}) {
    SCOPED_TRACE(answer == platform::MessageAnswer::Yes ? "yes" : "no");
    auto hidden = f.host.FindObject("hidden");
    f.State().CurrentObject = hidden;
    dialogs.answers = {answer};
    interaction::RemoveLink(f.library);
    ASSERT_FALSE(dialogs.questions.empty());
    EXPECT_EQ(dialogs.questions.back().text, Texts().RemoveQuestion + "secret" + Text(46055));
    EXPECT_EQ(dialogs.questions.back().title, Texts().RemoveBoxTitle);
    EXPECT_EQ(dialogs.questions.back().buttons, platform::MessageButtons::YesNo);
    // Agreeing removes the whole link set along with its last link; declining leaves it in place.
    EXPECT_EQ(hidden->IsAttributeSetPresent("_Hyperlinks"), answer == platform::MessageAnswer::No);
  }
  EXPECT_TRUE(editor.modes.empty());
}

TEST_F(Clicks, EditingTheOnlyLinkOpensTheEditorOnIt) {
  f.State().CurrentObject = f.host.FindObject("hidden");
  interaction::EditLink(f.library);
  // With a single link there is nothing to choose, so the mode is ModeEdit and not the
  // ModeChooseToEdit seen for "linked", which has two.
  EXPECT_EQ(editor.modes, std::vector<std::int16_t>{module::ModeEdit});
  EXPECT_EQ(f.State().CurrentLinkName, "secret");
  EXPECT_EQ(f.State().CurrentLinkTarget, "http://www.example.com/secret");
}

TEST_F(Clicks, FollowingADrawingLinkFromTheMenuEndsTheCommand) {
  // A link into the session's own drawing, at its second sheet.
  auto linked = f.host.FindObject("linked");
  auto sets = linked->AttributeSets();
  auto links = sets->Item("_Hyperlinks");
  // The link itself holds only the file. The sheet is in the second set, in an entry named by the
  // link's value, whose own value adds "!Details".
  links->Add("details", 8)->SetValue(std::string("file://" + document->FullName()));
  auto entries = sets->Add("_TSQTarget");
  entries->Add("file://" + document->FullName(), 8)
      ->SetValue(std::string("file://" + document->FullName() + "!Details"));
  // The new link comes after "site" and "notes", so its id is 30 + 2 = 32.
  menus.answers = {32};
  f.host.MouseClick(host::kRightButton, 1, 1, linked);
  // The outcome is checked only after the host's pending work has run.
  f.host.RunPending();
  EXPECT_EQ(document->ActiveSheet()->Name(), "Details");
  EXPECT_FALSE(f.host.CommandRunning());
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

}  // namespace

namespace {

// On empty space only the left button marks: every other button code opens
// the space menu, and the current object stays as it was.
TEST_F(Clicks, AnyButtonButTheLeftOnEmptySpaceOpensTheSpaceMenu) {
  auto plain = f.host.FindObject("plain");
  // Button 3 on an object chooses it without a menu, which gives the loop a current object to find
  // unchanged.
  f.host.MouseClick(3, 1, 1, plain);
  for (std::int16_t button :
       {host::kRightButton, std::int16_t{3}, std::int16_t{4}, std::int16_t{0}}) {
    SCOPED_TRACE(button);
    const std::size_t shown = menus.menus.size();
    f.host.MouseClick(button, 1, 1, nullptr);
    // The loop has to stop here without a new menu, since Items() would then read an older one or
    // none.
    ASSERT_EQ(menus.menus.size(), shown + 1);
    EXPECT_EQ(menus.Items().front(), "15:0:" + Text(46045));
    EXPECT_FALSE(f.State().LinksShown);
    EXPECT_TRUE(host::SameObject(f.State().CurrentObject, plain));
    // The dismissed menu's guard goes with the next click.
    f.host.MouseClick(host::kLeftButton, 1, 1, nullptr);
  }
}

// Links with none marked as default (a set written elsewhere): a left click
// follows the empty target, which goes to the web program as it is, and
// does not open the editor.
TEST_F(Clicks, ALeftClickOnLinksWithoutADefaultFollowsTheEmptyTarget) {
  auto plain = f.host.FindObject("plain");
  auto links = host::Required(plain->AttributeSets()).Add("_Hyperlinks");
  // The name "x" lacks the "<DEFAULT>" ending that marks a default link, so the set is not empty
  // and yet has no default.
  host::Required(host::Required(links).Add("x", 8)).SetValue(std::string("http://x.example"));
  f.host.MouseClick(host::kLeftButton, 1, 1, plain);
  ASSERT_EQ(processes.Started().size(), 1u);
  // The web program alone, without an empty argument.
  EXPECT_EQ(processes.Started()[0].arguments, std::vector<std::string>{});
  EXPECT_TRUE(editor.modes.empty());
  EXPECT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
}

}  // namespace
