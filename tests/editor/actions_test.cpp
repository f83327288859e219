// SPDX-License-Identifier: Apache-2.0
// What the link editor's buttons and list do: a typed link completed,
// named and stored; several adds in a row and their undoing by Cancel; an
// edit; the removal of chosen links; a file taken from the file dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_fixture.h"

namespace {

using editor::frmEditURL;
using editor_testing::EditorFixture;
using testing_support::SmallDrawing;
using Lines = std::vector<std::string>;

// Links as "name=target" without the default marker, sorted: which link is
// the default after a removal, and where it then stands, is the store's.
Lines Unmarked(Lines links) {
  for (std::string& link : links) {
    std::size_t marker = link.find("<DEFAULT>");
    if (marker != std::string::npos) link.erase(marker, 9);
  }
  std::sort(links.begin(), links.end());
  return links;
}

// One Add in mode 0 on an object without links, so what is stored becomes
// its default link.
struct AddCase {
  const char* typed_link;
  const char* typed_name;
  Lines stored;
};

TEST(EditorActions, AddCompletesTheSchemeDerivesTheNameAndStores) {
  const AddCase cases[] = {
      // Without a web or file scheme anywhere the link is taken for a file.
      {"www.example.com", "", {"www.example.com<DEFAULT>=file://www.example.com"}},
      {"HTTP://WWW.EXAMPLE.COM", "caps", {"caps<DEFAULT>=file://HTTP://WWW.EXAMPLE.COM"}},
      {"ftp://host/file", "ftp", {"ftp<DEFAULT>=file://ftp://host/file"}},
      // A scheme anywhere in the text keeps it as typed, blanks and all.
      {" see http://a.example/b ", "see", {"see<DEFAULT>= see http://a.example/b "}},
      {"xfile://y", "y", {"y<DEFAULT>=xfile://y"}},
      {"C:\\Plans\\site.pdf", "", {"site.pdf<DEFAULT>=file://C:\\Plans\\site.pdf"}},
      {"http://www.example.com/page", "", {"example.com<DEFAULT>=http://www.example.com/page"}},
      // Nothing to name: nothing stored.
      {"http://", "", {}},
      // An empty link under a typed name is the bare file scheme.
      {"", "empty", {"empty<DEFAULT>=file://"}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed_link + "\" named \"" + c.typed_name + "\"");
    EditorFixture f;
    f.StartOn(SmallDrawing());
    f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
      d.TypeInto(d.txtHyperlink, c.typed_link);
      d.TypeInto(d.txtName, c.typed_name);
      d.Press(d.cmdAdd);
      // The typed text itself stays as typed; the dialog stays open.
      EXPECT_EQ(d.txtHyperlink.Text(), c.typed_link);
      EXPECT_TRUE(d.Visible());
    });
    EXPECT_EQ(f.Links("plain"), c.stored);
    EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
  }
}

TEST(EditorActions, SeveralAddsInARowNameEachUniquelyAndReadyTheNext) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeAdd, "linked", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, "http://www.example.com/a");
    d.TypeInto(d.txtName, "site");
    d.Press(d.cmdAdd);
    // The name the link got, and the link field ready to be typed over
    // after its scheme.
    EXPECT_EQ(d.txtName.Text(), "site(2)");
    EXPECT_EQ(d.txtHyperlink.Text(), "http://www.example.com/a");
    EXPECT_EQ(d.txtHyperlink.SelStart(), 7u);
    EXPECT_EQ(d.txtHyperlink.SelLength(), 17u);
    EXPECT_EQ(d.ActiveControl(), &d.txtHyperlink);

    d.SetChecked(d.chkMakeDefault, true);
    d.TypeInto(d.txtHyperlink, "http://www.example.com/b");
    d.TypeInto(d.txtName, "site");
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.txtName.Text(), "site(3)");
    EXPECT_EQ(d.chkMakeDefault.value, module::CheckState::Checked);
    d.Press(d.cmdOK);
  });
  EXPECT_EQ(
      f.Links("linked"),
      (Lines{"notes=file:///tmp/notes.txt", "site(2)=http://www.example.com/a",
             "site=http://www.example.com/site", "site(3)<DEFAULT>=http://www.example.com/b"}));
  ASSERT_TRUE(f.State().AddedLinkNames.has_value());
  EXPECT_EQ(*f.State().AddedLinkNames, (Lines{"site(2)", "site(3)"}));
  EXPECT_EQ(f.binding.events, (Lines{"shown", "closed"}));
}

TEST(EditorActions, OkInAddModeClosesWithoutStoringWhatIsTyped) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, "http://www.example.com/kept");
    d.Press(d.cmdAdd);
    d.TypeInto(d.txtHyperlink, "http://www.example.com/typed-only");
    d.KeyDown(editor::kKeyReturn);  // the default button
  });
  EXPECT_FALSE(f.binding.left_open);
  EXPECT_EQ(f.Links("plain"), Lines{"example.com<DEFAULT>=http://www.example.com/kept"});
}

TEST(EditorActions, CancelInAddModeRemovesExactlyTheLinksAddedInThisShowing) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  const Lines before = Unmarked(f.Links("linked"));
  f.Show(module::ModeAdd, "linked", [&](frmEditURL& d) {
    for (const char* name : {"one", "two", "three"}) {
      d.TypeInto(d.txtHyperlink, std::string("http://www.example.com/") + name);
      d.TypeInto(d.txtName, name);
      d.SetChecked(d.chkMakeDefault, std::string(name) == "one");
      d.Press(d.cmdAdd);
    }
    EXPECT_EQ(f.Links("linked").size(), 5u);
    d.Press(d.cmdCancel[0]);
  });
  EXPECT_EQ(f.binding.events, (Lines{"shown", "closed"}));
  EXPECT_EQ(Unmarked(f.Links("linked")), before);
  EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
}

TEST(EditorActions, CancelInTheOtherModesOnlyCloses) {
  for (std::int16_t mode :
       {module::ModeChooseToEdit, module::ModeEdit, module::ModeChooseToRemove}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    EditorFixture f;
    f.StartOn(SmallDrawing());
    // Names an earlier add left behind are not this showing's to undo.
    f.State().AddedLinkNames = Lines{"site"};
    f.State().CurrentLinkName = "notes";
    f.State().CurrentLinkTarget = "file:///tmp/notes.txt";
    const Lines before = f.Links("linked");
    f.Show(mode, "linked", [&](frmEditURL& d) {
      f.State().AddedLinkNames = Lines{"site"};
      for (module::Button& cancel : d.cmdCancel) {
        if (cancel.Reachable()) {
          d.Press(cancel);
          break;
        }
      }
    });
    EXPECT_FALSE(f.binding.left_open);
    EXPECT_EQ(f.Links("linked"), before);
  }
}

// One edit in mode 2 of the link "notes" of the object "linked".
struct EditCase {
  const char* name;  // typed into the name field
  const char* link;  // typed into the link field
  bool make_default;
  Lines stored;
};

TEST(EditorActions, OkInEditModeStoresTheEditAndCloses) {
  const EditCase cases[] = {
      // The same name: the link keeps it, its target changes.
      {"notes",
       "http://www.example.com/new",
       false,
       {"site<DEFAULT>=http://www.example.com/site", "notes=http://www.example.com/new"}},
      // The name of another link of the object: the unique form of it.
      {"site",
       "http://www.example.com/new",
       false,
       {"site<DEFAULT>=http://www.example.com/site", "site(2)=http://www.example.com/new"}},
      // An empty name: derived from the link.
      {"",
       "http://www.example.org/x",
       false,
       {"site<DEFAULT>=http://www.example.com/site", "example.org=http://www.example.org/x"}},
      {"notes",
       "notes.txt",
       true,
       {"site=http://www.example.com/site", "notes<DEFAULT>=file://notes.txt"}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " -> " + c.link);
    EditorFixture f;
    f.StartOn(SmallDrawing());
    f.ShowEdit("linked", "notes", "file:///tmp/notes.txt", [&](frmEditURL& d) {
      EXPECT_EQ(d.txtName.Text(), "notes");
      d.TypeInto(d.txtName, c.name);
      d.TypeInto(d.txtHyperlink, c.link);
      d.SetChecked(d.chkMakeDefault, c.make_default);
      d.Press(d.cmdOK);
    });
    EXPECT_FALSE(f.binding.left_open);
    EXPECT_EQ(f.Links("linked"), c.stored);
    EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
  }
}

TEST(EditorActions, TheEditButtonTurnsTheChosenRowIntoAnEdit) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.Show(module::ModeChooseToEdit, "linked", [&](frmEditURL& d) {
    d.ClickRows({1});
    EXPECT_EQ(f.State().CurrentLinkName, "notes");
    EXPECT_EQ(f.State().CurrentLinkTarget, "file:///tmp/notes.txt");
    d.Press(d.cmdEditRemove);
    EXPECT_EQ(f.State().DialogMode, module::ModeEdit);
    EXPECT_EQ(d.VisiblePanel(), &d.picEdit);
    EXPECT_FALSE(d.picLinks.enabled);
    EXPECT_FALSE(d.cmdAdd.visible);
    EXPECT_EQ(d.Geometry().height, 3080);
    EXPECT_EQ(d.Caption(), "Edit Link");
    EXPECT_EQ(d.txtName.Text(), "notes");
    EXPECT_EQ(d.txtHyperlink.Text(), "file:///tmp/notes.txt");
    EXPECT_EQ(d.txtHyperlink.SelStart(), 7u);
    EXPECT_EQ(d.txtHyperlink.SelLength(), 14u);
    EXPECT_EQ(d.ActiveControl(), &d.txtHyperlink);
    d.TypeInto(d.txtHyperlink, "file:///tmp/notes-2.txt");
    d.Press(d.cmdOK);
  });
  EXPECT_FALSE(f.binding.left_open);
  EXPECT_EQ(f.Links("linked"),
            (Lines{"site<DEFAULT>=http://www.example.com/site", "notes=file:///tmp/notes-2.txt"}));
}

// Removal in mode 3 from an object with four links.
struct RemoveCase {
  std::vector<std::size_t> rows;  // clicked, 0-based; empty: the activation's first row
  bool click;                     // whether the rows are clicked at all
  const char* answer;             // "yes", "no", or "" for no question
  const char* question;
  Lines remaining;
  bool closes;
};

// The small drawing with one more object `id` carrying `links` as
// (stored name, target), in that order.
substitute::model::Drawing WithLinkedObject(
    const std::string& id, const std::vector<std::pair<std::string, std::string>>& links) {
  using namespace substitute::model;
  Drawing drawing = SmallDrawing();
  ObjectModel& object = AddObject(*drawing.sheets[0], id, Shape::kRect, {80, 0, 10, 10}, "0");
  AttributeSetModel& set = AddAttributeSet(object, "_Hyperlinks");
  for (const auto& [name, target] : links) AddAttribute(set, name, 8, target);
  return drawing;
}

substitute::model::Drawing FourLinks() {
  return WithLinkedObject("four", {{"a<DEFAULT>", "http://a.example"},
                                   {"b", "http://b.example"},
                                   {"c", "http://c.example"},
                                   {"d", "http://d.example"}});
}

TEST(EditorActions, RemoveAsksOnceAndRemovesTheChosenRows) {
  const char* several = "Do you want to remove the selected links from this object?";
  const RemoveCase cases[] = {
      {{},
       false,
       "yes",
       "Do you want to remove a from this object?",
       {"b<DEFAULT>=http://b.example", "c=http://c.example", "d=http://d.example"},
       true},
      {{2},
       true,
       "yes",
       "Do you want to remove c from this object?",
       {"a<DEFAULT>=http://a.example", "b=http://b.example", "d=http://d.example"},
       true},
      {{1, 3}, true, "yes", several, {"a<DEFAULT>=http://a.example", "c=http://c.example"}, true},
      {{0, 1, 2, 3}, true, "yes", several, {}, true},
      // No: nothing removed, and the dialog closes all the same.
      {{1, 3},
       true,
       "no",
       several,
       {"a<DEFAULT>=http://a.example", "b=http://b.example", "c=http://c.example",
        "d=http://d.example"},
       true},
      // Nothing chosen: no question, the dialog stays.
      {{},
       true,
       "",
       "",
       {"a<DEFAULT>=http://a.example", "b=http://b.example", "c=http://c.example",
        "d=http://d.example"},
       false},
  };
  for (const RemoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " " + c.answer);
    EditorFixture f;
    f.StartOn(FourLinks());
    if (std::string(c.answer) == "yes") f.dialogs.answers.push_back(platform::MessageAnswer::Yes);
    if (std::string(c.answer) == "no") f.dialogs.answers.push_back(platform::MessageAnswer::No);
    f.Show(module::ModeChooseToRemove, "four", [&](frmEditURL& d) {
      if (c.click) d.ClickRows(c.rows);
      d.Press(d.cmdEditRemove);
    });
    EXPECT_EQ(f.binding.left_open, !c.closes);
    EXPECT_EQ(Unmarked(f.Links("four")), Unmarked(c.remaining));
    if (*c.answer == '\0') {
      EXPECT_TRUE(f.dialogs.questions.empty());
    } else {
      ASSERT_EQ(f.dialogs.questions.size(), 1u);
      EXPECT_EQ(f.dialogs.questions[0].text, c.question);
      EXPECT_EQ(f.dialogs.questions[0].title, "Remove Links");
      EXPECT_EQ(f.dialogs.questions[0].buttons, platform::MessageButtons::YesNo);
      EXPECT_EQ(f.dialogs.questions[0].icon, platform::MessageIcon::Question);
    }
    // A click with nothing chosen has no current row to take.
    Lines expected_reports{"(no reports)"};
    if (c.click && c.rows.empty()) expected_reports = {"frmEditURL:lvwLinks_Click()"};
    EXPECT_EQ(f.log.Labels(), expected_reports);
  }
}

TEST(EditorActions, AClickInTheListMakesItsSelectedRowTheCurrentLink) {
  EditorFixture f;
  f.StartOn(FourLinks());
  f.Show(module::ModeChooseToRemove, "four", [&](frmEditURL& d) {
    d.ClickRows({3, 1});
    // The row clicked last is the list's selected one.
    EXPECT_EQ(f.State().CurrentLinkName, "b");
    EXPECT_EQ(f.State().CurrentLinkTarget, "http://b.example");
    d.ClickRows({});
    EXPECT_EQ(f.State().CurrentLinkName, "b");
  });
  EXPECT_EQ(f.log.Labels(), Lines{"frmEditURL:lvwLinks_Click()"});
}

TEST(EditorActions, BrowseTakesTheChosenFileAsTheLink) {
  EditorFixture f;
  f.StartOn(SmallDrawing());
  f.dialogs.files.push_back(std::string("C:\\Plans\\Site Plan.tsq"));
  f.dialogs.files.push_back(std::nullopt);
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtName, "plan");
    d.Press(d.cmdBrowse);
    // Exactly as the dialog gave it: drive letter, backslashes, no third
    // slash; the name stays.
    EXPECT_EQ(d.txtHyperlink.Text(), "file://C:\\Plans\\Site Plan.tsq");
    EXPECT_EQ(d.txtName.Text(), "plan");
    EXPECT_EQ(d.dlgLinkSource.file_name, "C:\\Plans\\Site Plan.tsq");
    // A cancelled dialog leaves the link as it was.
    d.Press(d.cmdBrowse);
    EXPECT_EQ(d.txtHyperlink.Text(), "file://C:\\Plans\\Site Plan.tsq");
  });
  ASSERT_EQ(f.dialogs.file_requests.size(), 2u);
  const platform::OpenFileRequest& request = f.dialogs.file_requests[0];
  EXPECT_EQ(request.title, "Choose a File to Link To");
  EXPECT_EQ(request.flags, 0x281004);
  EXPECT_EQ(request.filter,
            "Drawings and Symbols (*.tsq;*.sym)|*.tsq;*.sym|All Files (*.*)|*.*|Drawings "
            "(*.tsq)|*.tsq|Symbols (*.sym)|*.sym|Web Pages (*.htm;*.html)|*.htm;*.html");
  EXPECT_EQ(request.initial_file, "");
  // Nothing is stored until Add or OK.
  EXPECT_EQ(f.Links("plain"), Lines{});
}

}  // namespace

namespace {

// Links that share a link name, as drawings from elsewhere hold them: "a"
// twice (the first the default) and "b".
substitute::model::Drawing LinksOfOneName() {
  return WithLinkedObject("twice", {{"a<DEFAULT>", "http://one.example"},
                                    {"a", "http://two.example"},
                                    {"b", "http://b.example"}});
}

// Edit and Remove act on the rows the user chose, not on the first link
// that bears the row's name.
TEST(EditorActions, EditAndRemoveActOnTheChosenRowsWhereNamesRepeat) {
  struct Case {
    const char* what;
    std::int16_t mode;
    std::vector<std::size_t> rows;
    Lines remaining;
  };
  const Case cases[] = {
      {"remove the second row",
       module::ModeChooseToRemove,
       {1},
       {"a<DEFAULT>=http://one.example", "b=http://b.example"}},
      {"remove the first row: the default passes to the next",
       module::ModeChooseToRemove,
       {0},
       {"b=http://b.example", "a<DEFAULT>=http://two.example"}},
      {"remove both rows of the name",
       module::ModeChooseToRemove,
       {0, 1},
       {"b<DEFAULT>=http://b.example"}},
      {"edit the second row",
       module::ModeChooseToEdit,
       {1},
       {"a<DEFAULT>=http://one.example", "a=http://two.example/new", "b=http://b.example"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture f;
    f.StartOn(LinksOfOneName());
    f.dialogs.answers.push_back(platform::MessageAnswer::Yes);
    f.Show(c.mode, "twice", [&](frmEditURL& d) {
      d.ClickRows(c.rows);
      d.Press(d.cmdEditRemove);
      if (c.mode != module::ModeChooseToEdit) return;
      EXPECT_EQ(d.txtHyperlink.Text(), "http://two.example");
      d.TypeInto(d.txtHyperlink, "http://two.example/new");
      d.Press(d.cmdOK);
    });
    EXPECT_FALSE(f.binding.left_open);
    EXPECT_EQ(f.Links("twice"), c.remaining);
    EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
  }
}

// A typed name is stored without the default marker (only the check box
// makes a default), and one that numbering leaves empty gives way to the
// name the link derives, as an empty name field does.
TEST(EditorActions, ATypedNameHoldsNoMarkerAndNeverEndsEmpty) {
  struct Case {
    const char* typed_name;
    const char* stored_name;
  };
  const Case cases[] = {
      {"extra<DEFAULT>", "extra"},
      {"extra<DEFAULT>more", "extra"},
      {"<DEFAULT>", "x.example"},
      {"(2)", "x.example"},
      {"(2)<DEFAULT>", "x.example"},
      {"notes", "notes(2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed_name);
    EditorFixture f;
    f.StartOn(SmallDrawing());
    f.Show(module::ModeAdd, "linked", [&](frmEditURL& d) {
      d.TypeInto(d.txtHyperlink, "http://www.x.example/page");
      d.TypeInto(d.txtName, c.typed_name);
      d.Press(d.cmdAdd);
      // The name field shows the name the link was stored under.
      EXPECT_EQ(d.txtName.Text(), c.stored_name);
      d.Press(d.cmdOK);
    });
    EXPECT_EQ(f.Links("linked"),
              (Lines{"site<DEFAULT>=http://www.example.com/site", "notes=file:///tmp/notes.txt",
                     std::string(c.stored_name) + "=http://www.x.example/page"}));
    EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
  }
}

}  // namespace
