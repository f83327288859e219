// SPDX-License-Identifier: Apache-2.0
// The sheet picker: a link into a drawing lists that drawing's sheets (the
// session's own drawing as it stands, another one by opening it through the
// host) and is stored with the sheet the user picks or types.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/sheet_names.h"
#include "host/error.h"
#include "links/targets.h"
#include "platform/path_text.h"
#include "substitute/tsq_file.h"

namespace {

using editor::frmEditURL;
using editor_testing::DrawingWithSheets;
using editor_testing::EditorFixture;
using Lines = std::vector<std::string>;

// The session's drawing: the small drawing with a background sheet added.
substitute::model::Drawing SessionDrawing() {
  substitute::model::Drawing drawing = testing_support::SmallDrawing();
  substitute::model::AddSheet(drawing, "Frame", true);
  return drawing;
}

std::string Write(EditorFixture& f, const substitute::model::Drawing& drawing,
                  const std::string& name) {
  std::string path = f.folder.PathOf(name);
  substitute::WriteTsqFile(drawing, path);
  return path;
}

// Drawings beside the session's: several sheets with a background one
// among them, a single sheet beside a background one, background only.
void WriteOtherDrawings(EditorFixture& f) {
  Write(f, DrawingWithSheets({{"Ground floor", false}, {"Title", true}, {"First floor", false}}),
        "other.tsq");
  Write(f, DrawingWithSheets({{"Frame", true}, {"Only", false}}), "single.tsq");
  Write(f, DrawingWithSheets({{"Frame", true}, {"Title", true}}), "frames.tsq");
}

class SheetPicker : public ::testing::Test {
 protected:
  void SetUp() override { WriteOtherDrawings(f); }
  std::string Write(const substitute::model::Drawing& drawing, const std::string& name) {
    return ::Write(f, drawing, name);
  }
  std::string Link(const std::string& name) { return "file://" + f.folder.PathOf(name); }
  std::uint64_t Opens() { return f.host.Calls().Calls("Documents.Open"); }

  EditorFixture f;
};

TEST_F(SheetPicker, TheSessionsOwnDrawingIsListedWithoutOpeningAnything) {
  f.StartOn(SessionDrawing());
  const std::string own = "file://" + f.document->FullName();
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, own);
    d.TypeInto(d.txtName, "own");
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.VisiblePanel(), &d.picSheets);
    EXPECT_FALSE(d.picEdit.visible);
    EXPECT_FALSE(d.picEdit.enabled);
    EXPECT_TRUE(d.picSheets.enabled);
    EXPECT_EQ(d.picSheets.geometry.top, 0);
    EXPECT_EQ(d.Geometry().height, 1640);
    EXPECT_EQ(d.cboSheets.entries, (Lines{"Plan", "Details"}));
    EXPECT_EQ(d.cboSheets.text, "");
    EXPECT_EQ(d.ActiveControl(), nullptr);
    EXPECT_EQ(f.State().DialogMode, module::ModeAdd);
    d.Pick(d.cboSheets, 1);
    d.Press(d.cmdSheetOK);
    // Back to the edit panel for the next link.
    EXPECT_EQ(d.VisiblePanel(), &d.picEdit);
    EXPECT_TRUE(d.cmdAdd.Shown());
    EXPECT_EQ(d.Geometry().height, 3080);
    EXPECT_EQ(d.txtName.Text(), "own");
    EXPECT_EQ(d.txtHyperlink.Text(), own);
    EXPECT_EQ(d.txtHyperlink.SelStart(), 7u);
    EXPECT_EQ(d.txtHyperlink.SelLength(), own.size() - 7);
    EXPECT_EQ(d.ActiveControl(), &d.txtHyperlink);
  });
  EXPECT_EQ(Opens(), 0u);
  EXPECT_EQ(f.Links("plain"), Lines{"own<DEFAULT>=" + own});
  EXPECT_EQ(f.SheetEntries("plain"), Lines{own + "=" + own + "!Details"});
  EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
}

TEST_F(SheetPicker, TheSessionsOwnDrawingShowsThePanelEvenForOneSheet) {
  substitute::model::Drawing one_sheet = DrawingWithSheets({{"Frame", true}, {"Plan", false}});
  one_sheet.active_sheet = 1;
  f.StartOn(one_sheet);
  f.Show(module::ModeAdd, "s2", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, "file://" + f.document->FullName());
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.VisiblePanel(), &d.picSheets);
    EXPECT_EQ(d.cboSheets.entries, Lines{"Plan"});
  });
  EXPECT_EQ(f.Links("s2"), Lines{});
}

// Another drawing: what the panel lists, and what a pick or typed text
// stores.
struct OtherCase {
  const char* file;
  Lines entries;
  bool panel;         // whether the panel is shown
  const char* typed;  // typed into the combo box, when not null
  const char* sheet;  // the stored sheet; "" for none
};

TEST(SheetPickerCases, AnotherDrawingIsOpenedListedAndClosedAgain) {
  const OtherCase cases[] = {
      {"other.tsq", {"Ground floor", "First floor"}, true, nullptr, "First floor"},
      // A single sheet is taken at once.
      {"single.tsq", {"Only"}, false, nullptr, "Only"},
      // Only background sheets: an empty list, and what the user types.
      {"frames.tsq", {}, true, "Typed sheet", "Typed sheet"},
      {"frames.tsq", {}, true, "", ""},
  };
  for (const OtherCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.sheet);
    EditorFixture f;
    WriteOtherDrawings(f);
    f.StartOn(SessionDrawing());
    const std::string link = "file://" + f.folder.PathOf(c.file);
    f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
      d.TypeInto(d.txtHyperlink, link);
      d.TypeInto(d.txtName, "other");
      d.Press(d.cmdAdd);
      EXPECT_EQ(d.cboSheets.entries, c.entries);
      EXPECT_EQ(d.picSheets.visible, c.panel);
      // Listed and closed before the panel shows.
      EXPECT_FALSE(f.IsOpen(f.folder.PathOf(c.file)));
      if (c.panel) {
        if (c.typed != nullptr) {
          d.TypeInto(d.cboSheets, c.typed);
        } else {
          d.Pick(d.cboSheets, 1);
        }
        d.Press(d.cmdSheetOK);
      }
      EXPECT_EQ(d.VisiblePanel(), &d.picEdit);
      EXPECT_EQ(d.txtName.Text(), "other");
      EXPECT_EQ(d.txtHyperlink.Text(), link);
    });
    EXPECT_EQ(f.Links("plain"), Lines{"other<DEFAULT>=" + link});
    Lines entries;
    if (*c.sheet != '\0') entries.push_back(link + "=" + link + "!" + c.sheet);
    EXPECT_EQ(f.SheetEntries("plain"), entries);
    EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
    EXPECT_TRUE(f.host.CommandRunning());
  }
}

TEST_F(SheetPicker, InEditModeTheSheetsOkStoresTheEditAndCloses) {
  f.StartOn(SessionDrawing());
  const std::string link = Link("other.tsq");
  f.ShowEdit("linked", "notes", "file:///tmp/notes.txt", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, link);
    d.Press(d.cmdOK);
    EXPECT_EQ(d.VisiblePanel(), &d.picSheets);
    EXPECT_EQ(f.State().DialogMode, module::ModeEdit);
    d.Pick(d.cboSheets, 0);
    d.Press(d.cmdSheetOK);
  });
  EXPECT_FALSE(f.binding.left_open);
  EXPECT_EQ(f.Links("linked"),
            (Lines{"site<DEFAULT>=http://www.example.com/site", "notes=" + link}));
  EXPECT_EQ(f.SheetEntries("linked"), Lines{link + "=" + link + "!Ground floor"});
}

// A drawing link renamed on the way to the sheet picker gets a name no
// other link of the object has, as an edit without the picker does.
TEST(SheetPickerCases, ARenamedDrawingLinkIsNamedUniquely) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"site", "site(2)"},       // another link's name
      {"site(7)", "site(2)"},    // a numbered form of it
      {"notes", "notes"},        // its own name, kept
      {"notes(3)", "notes(2)"},  // a numbered form of its own name
      {"Site", "Site"},          // names are compared exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorFixture f;
    WriteOtherDrawings(f);
    f.StartOn(SessionDrawing());
    const std::string link = "file://" + f.folder.PathOf("other.tsq");
    f.ShowEdit("linked", "notes", "file:///tmp/notes.txt", [&](frmEditURL& d) {
      d.TypeInto(d.txtName, c.typed);
      d.TypeInto(d.txtHyperlink, link);
      d.Press(d.cmdOK);
      EXPECT_EQ(d.VisiblePanel(), &d.picSheets);
      d.Pick(d.cboSheets, 1);
      d.Press(d.cmdSheetOK);
    });
    EXPECT_FALSE(f.binding.left_open);
    EXPECT_EQ(f.Links("linked"), (Lines{"site<DEFAULT>=http://www.example.com/site",
                                        std::string(c.stored) + "=" + link}));
    EXPECT_EQ(f.SheetEntries("linked"), Lines{link + "=" + link + "!First floor"});
    EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
  }
}

TEST_F(SheetPicker, ADrawingThatIsOpenAlreadyIsListedAndStaysOpen) {
  // The user has the other drawing open, with a change not yet saved; the
  // session works on its own drawing.
  std::shared_ptr<host::Document> users = f.host.OpenDocument(f.folder.PathOf("other.tsq"));
  f.StartOn(SessionDrawing());
  auto users_object = users->Sheets()[0]->GraphicObjects()[0];
  host::Required(users_object->AttributeSets()).Add("changed");
  ASSERT_TRUE(f.host.IsModified(users));
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, Link("other.tsq"));
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.cboSheets.entries, (Lines{"Ground floor", "First floor"}));
  });
  EXPECT_TRUE(f.IsOpen(f.folder.PathOf("other.tsq")));
  EXPECT_TRUE(f.host.IsModified(users));
  EXPECT_EQ(f.host.Calls().Calls("Document.Close"), 0u);
  EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
}

TEST_F(SheetPicker, TheSessionsDrawingSpelledOtherwiseIsListedAndStaysOpen) {
  f.StartOn(SessionDrawing());
  // Not its full name, so not the session's file by name; the host knows
  // it for the open drawing all the same.
  const std::string spelled = "file://" + f.folder.Path().string() + "/./plan.tsq";
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, spelled);
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.cboSheets.entries, (Lines{"Plan", "Details"}));
    EXPECT_EQ(d.VisiblePanel(), &d.picSheets);
  });
  EXPECT_EQ(Opens(), 1u);
  EXPECT_TRUE(f.IsOpen(f.document->FullName()));
  EXPECT_TRUE(f.host.CommandRunning());
  EXPECT_EQ(f.log.Labels(), Lines{"(no reports)"});
}

TEST_F(SheetPicker, TheDrawingRuleLowerCasesTheLinkButNotThePath) {
  struct RuleCase {
    std::string link;
    bool picker;  // whether the link went to the sheet picker
  };
  f.StartOn(SessionDrawing());
  const std::string upper = Write(DrawingWithSheets({{"A", false}, {"B", false}}), "UPPER.TSQ");
  const std::string own_in_capitals = "file://" + f.folder.Path().string() + "/PLAN.TSQ";
  const RuleCase cases[] = {
      {"file://" + upper, true},
      // A path that differs from the session's only in case is another file
      // for the host: here none exists.
      {own_in_capitals, true},
      // ".tsq" anywhere after the first character, web links included; a
      // link completed with the file scheme never starts with it.
      {"http://www.example.com/plans/x.tsq", true},
      {".tsq", true},
      {".tsqhttp://x", false},
      {"http://www.example.com/x.tsv", false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.link);
    f.host.Calls().ResetCounts();
    f.log.reports.clear();
    f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
      d.TypeInto(d.txtHyperlink, c.link);
      d.TypeInto(d.txtName, "rule");
      d.Press(d.cmdAdd);
      d.Press(d.cmdCancel[d.picSheets.visible ? 1 : 0]);
    });
    EXPECT_EQ(Opens(), c.picker ? 1u : 0u);
  }
}

TEST_F(SheetPicker, ADrawingThatCannotBeOpenedIsReportedTwiceAndNothingIsStored) {
  f.StartOn(SessionDrawing());
  for (const std::string& link :
       {Link("missing.tsq"), std::string("http://www.example.com/x.tsq")}) {
    SCOPED_TRACE(link);
    f.log.reports.clear();
    f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
      d.TypeInto(d.txtHyperlink, link);
      d.Press(d.cmdAdd);
      EXPECT_EQ(d.VisiblePanel(), &d.picEdit);
      EXPECT_EQ(d.Geometry().height, 3080);
      EXPECT_TRUE(d.cboSheets.entries.empty());
      d.Press(d.cmdCancel[0]);
    });
    EXPECT_EQ(f.log.Labels(),
              (Lines{"MHyperlinks:GetSheetNamesFromFile()", "frmEditURL:ApplyLink()"}));
    EXPECT_EQ(f.log.reports[0].number, f.log.reports[1].number);
    EXPECT_EQ(f.Links("plain"), Lines{});
  }
}

TEST_F(SheetPicker, AFailureAfterOpeningClosesTheDrawingAndListsNothing) {
  f.StartOn(SessionDrawing());
  f.host.Calls().FailMember("Sheet.Name", 31337, "injected failure");
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, Link("other.tsq"));
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.VisiblePanel(), &d.picSheets);
    EXPECT_TRUE(d.cboSheets.entries.empty());
  });
  EXPECT_EQ(f.log.Labels(), Lines{"MHyperlinks:GetSheetNamesFromFile()"});
  EXPECT_FALSE(f.IsOpen(f.folder.PathOf("other.tsq")));
}

TEST_F(SheetPicker, OkWithAnEmptyNameDerivesItFromTheLink) {
  f.StartOn(SessionDrawing());
  const std::string windows_path = "C:\\Plans\\other.tsq";
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, Link("other.tsq"));
    d.Press(d.cmdAdd);
    d.Pick(d.cboSheets, 0);
    d.txtHyperlink.SetText(windows_path);  // as if typed before Add
    d.Press(d.cmdSheetOK);
    EXPECT_EQ(d.txtName.Text(), "other.tsq");
    EXPECT_EQ(d.txtHyperlink.Text(), "file://" + windows_path);
  });
  EXPECT_EQ(f.Links("plain"), Lines{"other.tsq<DEFAULT>=file://" + windows_path});
}

TEST_F(SheetPicker, CancelOnTheSheetPanelUndoesTheEarlierAdds) {
  f.StartOn(SessionDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, "http://www.example.com/first");
    d.Press(d.cmdAdd);
    d.TypeInto(d.txtHyperlink, Link("single.tsq"));
    d.TypeInto(d.txtName, "single");
    d.Press(d.cmdAdd);
    d.TypeInto(d.txtHyperlink, Link("other.tsq"));
    d.TypeInto(d.txtName, "other");
    d.Press(d.cmdAdd);
    EXPECT_EQ(f.Links("plain").size(), 2u);
    d.Press(d.cmdCancel[1]);
  });
  EXPECT_FALSE(f.binding.left_open);
  EXPECT_EQ(f.Links("plain"), Lines{});
  EXPECT_EQ(f.SheetEntries("plain"), Lines{});
}

TEST_F(SheetPicker, EachListingStartsWithAnEmptySheetField) {
  f.StartOn(SessionDrawing());
  f.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
    d.TypeInto(d.txtHyperlink, Link("single.tsq"));
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.cboSheets.text, "Only");
    d.TypeInto(d.txtHyperlink, Link("other.tsq"));
    d.Press(d.cmdAdd);
    EXPECT_EQ(d.cboSheets.entries, (Lines{"Ground floor", "First floor"}));
    EXPECT_EQ(d.cboSheets.text, "");
  });
}

TEST(SheetNames, TheListingCountsTheNamesAndOverwritesFromTheStart) {
  EditorFixture f;
  f.StartOn(SessionDrawing());
  std::string path = f.folder.PathOf("other.tsq");
  substitute::WriteTsqFile(
      DrawingWithSheets({{"Ground floor", false}, {"Title", true}, {"First floor", false}}), path);
  std::vector<std::string> names{"left", "over", "from", "before"};
  EXPECT_EQ(editor::GetSheetNamesFromFile(f.library, path, names), 2);
  EXPECT_EQ(names, (Lines{"Ground floor", "First floor"}));
  EXPECT_EQ(f.host.Calls().Calls("Document.Close"), 1u);
}

}  // namespace

namespace {

// Two links of one object into one drawing open one sheet: a second sheet
// for the drawing is asked about, and either both links open it or nothing
// is stored; Cancel then takes back every link of the showing.
TEST_F(SheetPicker, ASecondSheetForTheSameDrawingIsAskedAboutAndSharedOrNotStored) {
  struct Case {
    const char* what;
    const char* second_sheet;
    const char* answer;  // "" when no question is expected
    Lines links;
    Lines entries;
  };
  const std::string other = Link("other.tsq");
  const Case cases[] = {
      {"the same sheet: no question, one entry", "Ground floor", "",
       {"ground<DEFAULT>=" + other, "upper=" + other}, {other + "=" + other + "!Ground floor"}},
      {"another sheet, Yes: both open it", "First floor", "yes",
       {"ground<DEFAULT>=" + other, "upper=" + other}, {other + "=" + other + "!First floor"}},
      {"another sheet, No: nothing stored", "First floor", "no", {"ground<DEFAULT>=" + other},
       {other + "=" + other + "!Ground floor"}},
      {"a typed sheet counts as another", "Roof", "no", {"ground<DEFAULT>=" + other},
       {other + "=" + other + "!Ground floor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture g;
    WriteOtherDrawings(g);
    g.StartOn(SessionDrawing());
    if (std::string(c.answer) == "yes") g.dialogs.answers.push_back(platform::MessageAnswer::Yes);
    if (std::string(c.answer) == "no") g.dialogs.answers.push_back(platform::MessageAnswer::No);
    Lines after_ok;
    g.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
      d.TypeInto(d.txtHyperlink, other);
      d.TypeInto(d.txtName, "ground");
      d.Press(d.cmdAdd);
      d.Pick(d.cboSheets, 0);
      d.Press(d.cmdSheetOK);
      d.TypeInto(d.txtName, "upper");
      d.Press(d.cmdAdd);
      d.TypeInto(d.cboSheets, c.second_sheet);
      d.Press(d.cmdSheetOK);
      // Stored or not, the edit panel is back for the next link.
      EXPECT_TRUE(d.picEdit.visible);
      EXPECT_FALSE(d.picSheets.visible);
      EXPECT_EQ(d.txtHyperlink.Text(), other);
      after_ok = g.Links("plain");
      EXPECT_EQ(g.SheetEntries("plain"), c.entries);
      d.Press(d.cmdCancel[0]);
    });
    EXPECT_EQ(after_ok, c.links);
    // Cancel takes back every link the showing added.
    EXPECT_EQ(g.Links("plain"), Lines{});
    EXPECT_EQ(g.SheetEntries("plain"), Lines{});
    if (*c.answer == '\0') {
      EXPECT_TRUE(g.dialogs.questions.empty());
    } else {
      ASSERT_EQ(g.dialogs.questions.size(), 1u);
      EXPECT_EQ(g.dialogs.questions[0].title, "One Sheet per Drawing");
      EXPECT_EQ(g.dialogs.questions[0].text,
                "Another link of this object opens the same drawing at the sheet \"Ground "
                "floor\". All links of an object into one drawing open one sheet.\n\nShould both "
                "links open the sheet \"" +
                    std::string(c.second_sheet) + "\"? If you answer No, this link is not stored.");
      EXPECT_EQ(g.dialogs.questions[0].buttons, platform::MessageButtons::YesNo);
    }
    EXPECT_EQ(g.log.Labels(), Lines{"(no reports)"});
  }
}

// Editing one of two links into a drawing: a new sheet for it is asked
// about too, since the other link would follow; a link alone with its
// drawing changes sheet without a question.
TEST_F(SheetPicker, EditingTheSheetOfALinkThatSharesItsDrawingAsksFirst) {
  struct Case {
    const char* what;
    bool shared;
    const char* answer;
    const char* entry_sheet;
  };
  const Case cases[] = {
      {"shared, Yes", true, "yes", "First floor"},
      {"shared, No", true, "no", "Ground floor"},
      {"alone", false, "", "First floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture g;
    WriteOtherDrawings(g);
    const std::string other = "file://" + g.folder.PathOf("other.tsq");
    substitute::model::Drawing drawing = SessionDrawing();
    auto& object = substitute::model::AddObject(*drawing.sheets[0], "door",
                                                substitute::model::Shape::kRect, {80, 0, 10, 10},
                                                "0");
    auto& links = substitute::model::AddAttributeSet(object, "_Hyperlinks");
    substitute::model::AddAttribute(links, "ground<DEFAULT>", 8, other);
    if (c.shared) substitute::model::AddAttribute(links, "lobby", 8, other);
    substitute::model::AddAttribute(substitute::model::AddAttributeSet(object, "_TSQTarget"),
                                    other, 8, other + "!Ground floor");
    g.StartOn(drawing);
    if (std::string(c.answer) == "yes") g.dialogs.answers.push_back(platform::MessageAnswer::Yes);
    if (std::string(c.answer) == "no") g.dialogs.answers.push_back(platform::MessageAnswer::No);
    g.ShowEdit("door", "ground", other, [&](frmEditURL& d) {
      d.Press(d.cmdOK);
      d.Pick(d.cboSheets, 1);
      d.Press(d.cmdSheetOK);
    });
    EXPECT_EQ(g.dialogs.questions.size(), *c.answer == '\0' ? 0u : 1u);
    EXPECT_EQ(g.SheetEntries("door"), Lines{other + "=" + other + "!" + c.entry_sheet});
    // No leaves the dialog on its edit panel, nothing stored.
    EXPECT_EQ(g.binding.left_open, std::string(c.answer) == "no");
    EXPECT_EQ(g.log.Labels(), Lines{"(no reports)"});
  }
}

}  // namespace

namespace {

// The sheet picker finds a drawing link's path as following the link does:
// after its first 7 characters, counted as characters, and the file by the
// rule every path of the host takes from text. A link with a character of
// several bytes among those 7, or a drawing whose name or folder goes
// beyond ASCII, lists that drawing's sheets, and following the stored link
// opens the same drawing at the chosen sheet.
TEST_F(SheetPicker, TheDrawingIsFoundByTheRuleThatFollowingUses) {
  struct Case {
    const char* what;
    const char* scheme;  // the link's first 7 characters
    const char* folder;  // the drawing's folder inside the test's, or ""
    const char* name;    // the drawing's file
  };
  const Case cases[] = {
      {"seven characters of nine bytes", "\u20ACfile:/", "", "other.tsq"},
      {"a name of Latin letters beyond ASCII", "file://", "", "Haus \u00e4.tsq"},
      {"a Japanese folder and name", "file://", "\u56f3\u9762", "\u6bb5\u968e \u00e4.tsq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture g;
    std::filesystem::path file = platform::PathFromUtf8(g.folder.PathOf(c.folder));
    std::error_code error;
    std::filesystem::create_directories(file, error);
    ASSERT_FALSE(error) << error.message();
    file /= platform::PathFromUtf8(c.name);
    const std::string path = platform::Utf8FromPath(file);
    substitute::WriteTsqFile(DrawingWithSheets({{"Ground floor", false}, {"First floor", false}}),
                             path);
    const std::string link = c.scheme + path;
    // A Windows path begins with its drive, so the first case's link holds
    // no "file://" there and is completed to one: that case is POSIX's.
    if (link.find(links::kFileScheme) == std::string::npos) continue;
    g.StartOn(SessionDrawing());
    g.Show(module::ModeAdd, "plain", [&](frmEditURL& d) {
      d.TypeInto(d.txtHyperlink, link);
      d.TypeInto(d.txtName, "other");
      d.Press(d.cmdAdd);
      EXPECT_EQ(d.cboSheets.entries, (Lines{"Ground floor", "First floor"}));
      d.Pick(d.cboSheets, 1);
      d.Press(d.cmdSheetOK);
      d.Press(d.cmdOK);
    });
    ASSERT_EQ(g.Links("plain"), Lines{"other<DEFAULT>=" + link});
    EXPECT_EQ(g.log.Labels(), Lines{"(no reports)"});

    g.host.MouseClick(host::kLeftButton, 25, 5, g.Object("plain"));
    g.host.RunPending();
    EXPECT_EQ(g.host.ActiveDocument()->FullName(), path);
    EXPECT_EQ(g.host.ActiveDocument()->ActiveSheet()->Name(), "First floor");
    EXPECT_EQ(g.log.Labels(), Lines{"(no reports)"});
  }
}

}  // namespace
