// SPDX-License-Identifier: Apache-2.0
// The link editor with host calls failing: each handler reports a failure
// once, under its own label or that of the procedure the call was made in,
// and nothing escapes to the caller of the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "substitute/tsq_file.h"

namespace {

using editor::frmEditURL;
using editor_testing::DrawingWithSheets;
using editor_testing::EditorFixture;
using Lines = std::vector<std::string>;

// Drives the dialog through a table of user scenarios and checks what lands in the session's log
// when the host fails. The first test runs each scenario once without faults to count its host
// calls, then repeats it on a new fixture for each call number with that one call failing. The
// second makes one named member fail throughout and compares the full list of labels. Both arm the
// fault only after the session has started and the scenario is prepared, so the setup itself is
// not hit. The last test swaps in standard dialogs that throw.
constexpr std::int32_t kInjected = 31337;

// The labels a failure inside the editor may be reported under.
const std::set<std::string> kEditorLabels = {
    "frmEditURL:Form_Load()",
    "frmEditURL:Form_Activate()",
    "frmEditURL:Form_KeyDown",
    "frmEditURL:cmdAdd_Click()",
    "frmEditURL:cmdOK_Click()",
    "frmEditURL:cmdCancel_Click()",
    "frmEditURL:cmdBrowse_Click()",
    "frmEditURL:cmdEditRemove_Click()",
    "frmEditURL:lvwLinks_Click()",
    "frmEditURL:ApplyLink()",
    "frmEditURL:cmdSheetOK_Click()",
    "MHyperlinks:GetSheetNamesFromFile()",
    "MHyperlinks:IsCurrentFile()",
    "MGraphics:IsBackground()",
    "MHyperlinks:GetHyperlinksAttrSet()",
    "MHyperlinks:AddHyperlink()",
    "MHyperlinks:EditHyperlink()",
    "MHyperlinks:RemoveHyperlink()",
    "MHyperlinks:GetUniqueName()",
    "MHyperlinks:GetHyperlinkByName()",
    "MHyperlinks:DeriveNameFromHyperlink()",
    "MHyperlinks:StripDEFAULT()",
};

// What a user does, step by step; a step the dialog no longer offers (it
// closed, or a failure left another panel up) is left out, as a user
// could not take it either.
struct User {
  frmEditURL& d;
  // Asked anew before each step, because the step before may have closed the dialog or switched
  // its panel. Visible() covers the first case and Reachable() the second.
  bool Can(const module::Control& control) const { return d.Visible() && control.Reachable(); }
  void Type(module::TextBox& field, const std::string& text) {
    if (Can(field)) d.TypeInto(field, text);
  }
  void Press(module::Button& button) {
    if (Can(button)) d.Press(button);
  }
  // The bounds check covers a sheet list that a failure left short: Pick(1) needs at least two
  // entries, otherwise the step is skipped.
  void Pick(std::size_t entry) {
    if (Can(d.cboSheets) && entry < d.cboSheets.entries.size()) d.Pick(d.cboSheets, entry);
  }
  // All or nothing: with rows {0, 1} and only one row in the list, nothing is clicked, rather than
  // row 0 alone.
  void Rows(const std::vector<std::size_t>& rows) {
    if (!Can(d.lvwLinks)) return;
    for (std::size_t row : rows) {
      if (row >= d.lvwLinks.rows.size()) return;
    }
    d.ClickRows(rows);
  }
  // Each panel has its own Cancel button, so the first one that can be reached is pressed.
  // Returning at once matters, since the press may close the dialog.
  void Cancel() {
    for (module::Button& cancel : d.cmdCancel) {
      if (Can(cancel)) return d.Press(cancel);
    }
  }
};

// One user story. The name is also the key by which MemberCase finds it, so it must be unique;
// prepare may be null and is tested before it is called.
struct Scenario {
  const char* name;
  std::int16_t mode;
  const char* object;
  std::function<void(EditorFixture&)> prepare;  // after the session started
  std::function<void(EditorFixture&, User&)> act;
};

// The background sheet gives the sheet listing of the session's own drawing an entry of each kind.
substitute::model::Drawing SessionDrawing() {
  substitute::model::Drawing drawing = testing_support::SmallDrawing();
  substitute::model::AddSheet(drawing, "Frame", true);
  return drawing;
}

// Writes two drawings into the fixture's folder: other.tsq with two foreground sheets around a
// background one, and single.tsq with one foreground sheet beside a background one. The first
// leaves a choice of sheet, the second does not.
void WriteOther(EditorFixture& f) {
  substitute::WriteTsqFile(
      DrawingWithSheets({{"Ground floor", false}, {"Title", true}, {"First floor", false}}),
      f.folder.PathOf("other.tsq"));
  substitute::WriteTsqFile(DrawingWithSheets({{"Frame", true}, {"Only", false}}),
                           f.folder.PathOf("single.tsq"));
}

// Built once and kept for the whole run, so pointers to its elements stay valid. The lambdas
// capture nothing and take the fixture as an argument, which lets one entry run on many fixtures.
const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"add two links", module::ModeAdd, "linked", nullptr,
       [](EditorFixture&, User& u) {
         u.Type(u.d.txtHyperlink, "http://www.example.com/a");
         u.Press(u.d.cmdAdd);
         u.Type(u.d.txtHyperlink, "www.example.org");
         u.Type(u.d.txtName, "site");
         // Set directly on the dialog and not through User, so this happens whatever state an
         // injected failure left.
         u.d.SetChecked(u.d.chkMakeDefault, true);
         u.Press(u.d.cmdAdd);
         u.Press(u.d.cmdOK);
       }},
      {"add, then cancel", module::ModeAdd, "linked", nullptr,
       [](EditorFixture&, User& u) {
         u.Type(u.d.txtHyperlink, "http://www.example.com/a");
         u.Press(u.d.cmdAdd);
         u.Type(u.d.txtHyperlink, "http://www.example.com/b");
         u.Press(u.d.cmdAdd);
         u.Cancel();
       }},
      {"choose and edit", module::ModeChooseToEdit, "linked", nullptr,
       [](EditorFixture&, User& u) {
         u.Rows({1});
         u.Press(u.d.cmdEditRemove);
         // The object already has a link called site in its first row, so this rename asks for a
         // name that is taken.
         u.Type(u.d.txtName, "site");
         u.Type(u.d.txtHyperlink, "http://www.example.com/edited");
         u.Press(u.d.cmdOK);
       }},
      {"remove two", module::ModeChooseToRemove, "linked",
       [](EditorFixture& f) { f.dialogs.answers.push_back(platform::MessageAnswer::Yes); },
       [](EditorFixture&, User& u) {
         // Two rows are picked, while prepare queued a single Yes.
         u.Rows({0, 1});
         u.Press(u.d.cmdEditRemove);
       }},
      {"remove one", module::ModeChooseToRemove, "linked",
       [](EditorFixture& f) { f.dialogs.answers.push_back(platform::MessageAnswer::Yes); },
       [](EditorFixture&, User& u) { u.Press(u.d.cmdEditRemove); }},
      {"browse and add", module::ModeAdd, "plain",
       [](EditorFixture& f) { f.dialogs.files.push_back(std::string("C:\\Plans\\a.pdf")); },
       [](EditorFixture&, User& u) {
         u.Press(u.d.cmdBrowse);
         u.Press(u.d.cmdAdd);
         // Escape hides the dialog without unloading it, which is enough for the fault-free run to
         // find left_open false.
         u.d.KeyDown(editor::kKeyEscape);
       }},
      {"another drawing's sheet", module::ModeAdd, "linked", WriteOther,
       [](EditorFixture& f, User& u) {
         u.Type(u.d.txtHyperlink, "file://" + f.folder.PathOf("other.tsq"));
         u.Press(u.d.cmdAdd);
         // Entries count from zero, so this is the second sheet offered.
         u.Pick(1);
         u.Press(u.d.cmdSheetOK);
         u.Press(u.d.cmdOK);
       }},
      {"a single-sheet drawing", module::ModeAdd, "linked", WriteOther,
       [](EditorFixture& f, User& u) {
         u.Type(u.d.txtHyperlink, "file://" + f.folder.PathOf("single.tsq"));
         u.Type(u.d.txtName, "single");
         u.Press(u.d.cmdAdd);
         u.Cancel();
       }},
      {"the session's drawing, edited", module::ModeEdit, "linked",
       [](EditorFixture& f) {
         // Mode 2 takes the link to edit from the module state, so name and target must be there
         // before the dialog is shown.
         f.State().CurrentLinkName = "notes";
         f.State().CurrentLinkTarget = "file:///tmp/notes.txt";
       },
       [](EditorFixture& f, User& u) {
         // Points the link at the drawing that is already open. The sheet is then picked after OK,
         // not after Add as in the scenarios above.
         u.Type(u.d.txtHyperlink, "file://" + f.session_path);
         u.Press(u.d.cmdOK);
         u.Pick(1);
         u.Press(u.d.cmdSheetOK);
       }},
  };
  return scenarios;
}

// The queued lambda holds references to the fixture and the scenario. That works because the
// binding runs it inside ShowModal, before this function returns.
void RunScenario(EditorFixture& f, const Scenario& scenario) {
  f.State().DialogMode = scenario.mode;
  f.State().CurrentObject = f.host.FindObject(scenario.object);
  f.binding.queue.push_back([&](frmEditURL& d) {
    User user{d};
    scenario.act(f, user);
  });
  EXPECT_NO_THROW(f.Dialog().ShowModal());
}

// A scenario with 40 host calls, for example, is run 41 times: once to count, then with call 1, 2
// and so on up to 40 failing.
TEST(EditorFaults, EachFailingHostCallIsReportedOnceAndNothingEscapes) {
  for (const Scenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    std::uint64_t calls = 0;
    {
      EditorFixture f;
      f.StartOn(SessionDrawing());
      if (scenario.prepare) scenario.prepare(f);
      // Leaves the calls made while opening the drawing and starting the command out of the count.
      f.host.Calls().ResetCounts();
      RunScenario(f, scenario);
      calls = f.host.Calls().TotalCalls();
      ASSERT_EQ(f.log.Labels(), Lines{"(no reports)"});
      ASSERT_FALSE(f.binding.left_open);
    }
    // With a count of zero the loop below would run no case and the test would pass without
    // checking anything.
    ASSERT_GT(calls, 0u);
    for (std::uint64_t n = 1; n <= calls; ++n) {
      EditorFixture f;
      f.StartOn(SessionDrawing());
      if (scenario.prepare) scenario.prepare(f);
      // Armed at the same point where the counting run reset its counts, so that n refers to the
      // same sequence of calls.
      f.host.Calls().FailNthCall(n, kInjected, "injected failure");
      RunScenario(f, scenario);
      const std::string failed = f.host.Calls().LastFailedMember();
      SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(calls) + ": " + failed);
      Lines injected;
      for (const auto& report : f.log.reports) {
        EXPECT_TRUE(kEditorLabels.count(report.label)) << report.label;
        EXPECT_EQ(report.style, 48);
        // A step that stumbles over what an earlier failure left undone may report an error number
        // of its own. Such reports need a known label and style, but only those carrying 31337
        // count towards the once-only rule.
        if (report.number == kInjected) injected.push_back(report.label);
      }
      // A drawing that cannot be opened is reported by the listing and
      // again by ApplyLink, which it fails in turn.
      if (injected.size() == 2) {
        EXPECT_EQ(injected,
                  (Lines{"MHyperlinks:GetSheetNamesFromFile()", "frmEditURL:ApplyLink()"}));
      } else {
        EXPECT_EQ(injected.size(), 1u) << ::testing::PrintToString(f.log.Labels());
      }
      EXPECT_TRUE(f.log.escaped.empty());
    }
  }
}

// A member that fails on every call, and the reports that follow.
struct MemberCase {
  // Must equal a Scenario name exactly; a misspelt one stops the test at ASSERT_NE.
  const char* scenario;
  const char* member;
  Lines labels;
};

TEST(EditorFaults, AFailingMemberIsReportedUnderTheLabelOfTheStepThatCalledIt) {
  const MemberCase cases[] = {
      // The list cannot be read: the load step ends, the activation then
      // finds no first row, and the edit that follows fails in the store.
      {"choose and edit",
       "AttributeSet.Attributes",
       {"frmEditURL:Form_Load()", "frmEditURL:Form_Activate()", "MHyperlinks:GetHyperlinkByName()",
        "MHyperlinks:EditHyperlink()"}},
      // The open-file dialog's answer is the platform's; Add stores through
      // the host.
      {"browse and add", "AttributeSet.Add", {"MHyperlinks:AddHyperlink()"}},
      {"another drawing's sheet",
       "Documents.Open",
       {"MHyperlinks:GetSheetNamesFromFile()", "frmEditURL:ApplyLink()"}},
      {"another drawing's sheet", "Document.Close", {"MHyperlinks:GetSheetNamesFromFile()"}},
      {"the session's drawing, edited", "Document.Sheets", {"frmEditURL:ApplyLink()"}},
      // Not known for the session's drawing by name, it is listed through
      // the host, which gives the open drawing: it stays open.
      {"the session's drawing, edited", "Document.FullName", {"MHyperlinks:IsCurrentFile()"}},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(std::string(c.scenario) + " with " + c.member + " failing");
    const Scenario* scenario = nullptr;
    for (const Scenario& candidate : Scenarios()) {
      // Compared as strings, since two equal literals need not share an address.
      if (std::string(candidate.name) == c.scenario) scenario = &candidate;
    }
    ASSERT_NE(scenario, nullptr);
    EditorFixture f;
    f.StartOn(SessionDrawing());
    if (scenario->prepare) scenario->prepare(f);
    // Fails every call of the member from here on, unlike FailNthCall above, so one scenario may
    // collect several reports. Their order is part of the expectation.
    f.host.Calls().FailMember(c.member, kInjected, "injected failure");
    RunScenario(f, *scenario);
    EXPECT_EQ(f.log.Labels(), c.labels);
    // Must come before the checks: IsOpen reads FullName of the open documents, which is itself
    // the failing member in the last case.
    f.host.Calls().ClearFaults();
    EXPECT_TRUE(f.IsOpen(f.session_path));
    EXPECT_TRUE(f.host.CommandRunning());
  }
}

// Standard dialogs that fail, as a desktop without a display might.
class FailingDialogs : public platform::Dialogs {
 public:
  platform::MessageAnswer MessageBox(const std::string&, const std::string&,
                                     platform::MessageButtons, platform::MessageIcon) override {
    // A plain runtime_error rather than a host error, so the handlers are also tried with an
    // exception from outside the host.
    throw std::runtime_error("no display for a message box");
  }
  std::optional<std::string> OpenFile(const platform::OpenFileRequest&) override {
    throw std::runtime_error("no display for the file dialog");
  }
};

TEST(EditorFaults, AStandardDialogThatFailsIsReportedByTheButtonThatShowedIt) {
  EditorFixture f;
  FailingDialogs failing;
  f.platform.SetDialogs(failing);
  f.StartOn(SessionDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, "http://www.example.com/kept");
    d.Press(d.cmdBrowse);
    // Text typed before the failed browse must survive it, and the dialog must remain usable, as
    // the Cancel press then shows.
    EXPECT_EQ(d.txtHyperlink.Text(), "http://www.example.com/kept");
    EXPECT_TRUE(d.Visible());
    d.Press(d.cmdCancel[0]);
  });
  f.Show(module::ModeChooseToRemove, "linked", [&](frmEditURL& d) {
    // The removal asks for confirmation first, so the throwing message box ends the handler before
    // a link is touched.
    d.Press(d.cmdEditRemove);
    // Nothing removed, and the dialog stays open.
    EXPECT_TRUE(d.Visible());
  });
  EXPECT_EQ(f.log.Labels(),
            (Lines{"frmEditURL:cmdBrowse_Click()", "frmEditURL:cmdEditRemove_Click()"}));
  EXPECT_EQ(f.Links("linked").size(), 2u);
}

}  // namespace
