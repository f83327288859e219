// SPDX-License-Identifier: Apache-2.0
// The viewer's views of the links of a drawing's folder, on real drawings
// in a temporary folder: Links here for a sheet and its rows opening their
// drawings, Rename sheet… with its dry run and its write across the folder
// (drawings open in the viewer changed as they are open), and the link
// map with its broken link in red.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSvgWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/variant.h"
#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "report/link_check.h"
#include "report/link_report.h"
#include "services/posix_file_probe.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"
#include "ui/qt/desktop.h"
#include "ui/qt/link_map_window.h"
#include "ui/qt/links_here_view.h"
#include "ui/qt/links_panel.h"

namespace {

namespace fs = std::filesystem;
namespace model = substitute::model;
using qt_testing::WaitUntil;

// Reads in binary mode, so that two readings compare equal only when every byte of the file is the
// same. A file that cannot be opened gives an empty text, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A drawing link as the command writes it: the target and its sheet entry.
void Link(model::ObjectModel& object, const std::string& name, const std::string& target,
          const std::string& sheet) {
  // The link itself holds the target alone. The entry added below is named after the same target
  // and adds the sheet to it.
  qt_testing::AddLink(object, name, target);
  model::AttributeSetModel* entries = object.attribute_sets.Find("_TSQTarget");
  // Reuses the set an object has already, so that a second link on it adds an entry there and not
  // a second set of the same name.
  if (entries == nullptr) entries = &model::AddAttributeSet(object, "_TSQTarget");
  model::AddAttribute(*entries, target, 8, host::Variant(target + "!" + sheet));
}

// The object lies on layer "0", so `sheet` should come from Sheet(), which adds that layer. `x`
// sets objects of one sheet apart, as the door at 0 and the stair at 40. The reference returned is
// to the object in the model, so that Link() can add to it in the same expression.
model::ObjectModel& Object(model::SheetModel& sheet, const std::string& id, double x) {
  return model::AddObject(sheet, id, model::Shape::kRect, {x, 0, 20, 20}, "0");
}

// Adds the layer "0" along with the sheet, because Object() puts every object on that layer.
model::SheetModel& Sheet(model::Drawing& drawing, const std::string& name) {
  model::SheetModel& sheet = model::AddSheet(drawing, name);
  model::AddLayer(sheet, "0");
  return sheet;
}

// Three drawings in nested folders linking to each other, relative and
// absolute links, and one that links nowhere in the set:
//   hub.tsq      Plan: door -> wing.tsq!Ground, stair -> hub.tsq!Details;  Details: bolt
//   wing.tsq     Ground: arrow -> <absolute>/hub.tsq!Plan;  First: lift -> hub.tsq!Details
//   sub/annex.tsq  Annex: back -> ../hub.tsq!Plan, web -> a web page
//   sub/deep/note.tsq  Note: away -> ../annex.tsq!Annex
class LinkSetViews : public ::testing::Test {
 protected:
  void SetUp() override {
    // The canonical path has no symbolic links in it. The tests compare these paths as text with
    // the names the host reports and with an absolute link, so a temporary folder reached through
    // a symbolic link must be resolved first.
    root = fs::canonical(folder.Path()) / "set";
    // One call makes the set's folder and both levels below it, which have to exist before the
    // drawings are written.
    fs::create_directories(root / "sub" / "deep");
    hub = (root / "hub.tsq").string();
    wing = (root / "wing.tsq").string();
    annex = (root / "sub" / "annex.tsq").string();
    note = (root / "sub" / "deep" / "note.tsq").string();

    model::Drawing hub_drawing;
    model::SheetModel& plan = Sheet(hub_drawing, "Plan");
    Link(Object(plan, "door", 0), "wing<DEFAULT>", "file://wing.tsq", "Ground");
    Link(Object(plan, "stair", 40), "details<DEFAULT>", "file://hub.tsq", "Details");
    Object(Sheet(hub_drawing, "Details"), "bolt", 0);
    substitute::WriteTsqFile(hub_drawing, hub);

    model::Drawing wing_drawing;
    Link(Object(Sheet(wing_drawing, "Ground"), "arrow", 0), "hub<DEFAULT>", "file://" + hub,
         "Plan");
    Link(Object(Sheet(wing_drawing, "First"), "lift", 900), "details<DEFAULT>", "file://hub.tsq",
         "Details");
    substitute::WriteTsqFile(wing_drawing, wing);

    substitute::WriteTsqFile(AnnexDrawing(), annex);

    model::Drawing note_drawing;
    Link(Object(Sheet(note_drawing, "Note"), "away", 0), "annex<DEFAULT>", "file://../annex.tsq",
         "Annex");
    substitute::WriteTsqFile(note_drawing, note);
  }

  // sub/annex.tsq; `broken` adds a link to a drawing that does not exist.
  model::Drawing AnnexDrawing(bool broken = false) {
    model::Drawing drawing;
    model::SheetModel& sheet = Sheet(drawing, "Annex");
    Link(Object(sheet, "back", 0), "hub<DEFAULT>", "file://../hub.tsq", "Plan");
    // A web page has no sheet, so this link goes in through AddLink alone and gets no "_TSQTarget"
    // entry.
    qt_testing::AddLink(Object(sheet, "web", 40), "site<DEFAULT>", "http://www.example.com/");
    if (broken) {
      // Seen from sub/, "../missing.tsq" lies in the set's own folder, where SetUp writes no
      // drawing of that name.
      Link(Object(sheet, "lost", 80), "gone<DEFAULT>", "file://../missing.tsq", "Plan");
    }
    return drawing;
  }

  // The viewer goes first, while the folder and the launcher it was given still exist. Message
  // boxes that are left are then closed. Widgets marked for later deletion wait for an event loop,
  // and none runs between two tests, so the last line delivers those deletions here and nothing
  // reaches into the next test.
  void TearDown() override {
    desktop.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMessageBox*>(window) != nullptr) window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Starts the viewer on `drawings`, with its settings file in the test's own folder and without
  // the command. A failed ASSERT leaves this method only, not the test that called it. When
  // several drawings are given, the tests count on the last one being active.
  void Open(std::vector<std::string> drawings) {
    desktop::DesktopOptions options =
        qt_testing::TestOptions(std::move(drawings), folder.PathOf("viewer.ini"), launcher);
    options.start_command = false;
    desktop = std::make_unique<desktop::Desktop>(std::move(options));
    desktop->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop->Window()));
    QApplication::setActiveWindow(&desktop->Window());
  }

  desktop::ViewerWindow& Window() { return desktop->Window(); }
  substitute::Host& Host() { return desktop->Host(); }
  // Looks the table up by its object name on each call. The view must exist by then, as the result
  // is dereferenced at once.
  QTableWidget& HereTable() {
    return *Window().Links()->LinksHere()->findChild<QTableWidget*>("tblLinksHere");
  }
  // The texts of the first `columns` columns, row by row in the order shown, so a comparison with
  // expected rows checks their order too. Every one of these cells must hold an item, because
  // item() gives null for a cell without one.
  static std::vector<std::vector<std::string>> Cells(const QTableWidget& table, int columns) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
      std::vector<std::string> cells;
      for (int column = 0; column < columns; ++column) {
        cells.push_back(table.item(row, column)->text().toStdString());
      }
      rows.push_back(cells);
    }
    return rows;
  }
  // The click is delivered before mouseClick returns, so a caller can read the outcome on the next
  // line. A disabled button ignores the click.
  void Press(QWidget& parent, const char* name) {
    auto* button = parent.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Switches the sheet through the host, within the window's Drive. A name that no sheet has
  // changes nothing and reports nothing, so a test has to notice that by what it checks next.
  void ActivateSheet(const std::string& name) {
    Window().Drive([&] {
      for (const auto& sheet : Host().ActiveDocument()->Sheets()) {
        if (sheet->Name() == name) sheet->Activate();
      }
    });
  }
  // Right-clicks the sheet tab `index` of the current drawing: its menu.
  void RightClickSheetTab(int index) {
    // The event needs the tab's centre twice, in the tab bar's own coordinates and in those of the
    // screen. sendEvent delivers it within this call, so a test must set up its menu and dialog
    // drivers before it calls this method.
    QTabBar* tabs = Window().CurrentPage()->SheetTabs();
    const QPoint at = tabs->tabRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
    QApplication::sendEvent(tabs, &event);
  }
  // Every link of the set's drawings as their files hold them, checked.
  std::vector<report::LinkRow> CheckedFiles() {
    // A host apart from the viewer's opens the four files anew. What it reads is what was saved,
    // not what the viewer holds in memory.
    substitute::HostOptions options;
    options.print_reports = false;
    substitute::Host host(options);
    platform::services::PosixFileProbe probe;
    std::vector<report::LinkRow> rows;
    for (const std::string& path : {hub, wing, annex, note}) {
      auto document = host.Application()->Documents()->Open(path, false);
      for (report::LinkRow& row : report::ReadLinks(*document)) rows.push_back(std::move(row));
    }
    // The check runs once over the rows of all four drawings; the tests then read what it found
    // from each row's `problems`.
    report::CheckLinks(*host.Application(), probe, rows);
    return rows;
  }

  testing_support::DrawingFolder folder;
  fs::path root;
  std::string hub, wing, annex, note;
  platform::scripted::ScriptedProcesses launcher;
  // Declared last and so destroyed first, before the launcher and the folder it was set up with,
  // even where TearDown has not reset it.
  std::unique_ptr<desktop::Desktop> desktop;
};

TEST_F(LinkSetViews, LinksHereListsTheObjectsOfTheFolderThatOpenTheActiveSheet) {
  Open({hub});
  const struct {
    const char* sheet;
    std::vector<std::vector<std::string>> rows;  // drawing, sheet, object, link, kind
  } cases[] = {
      // A relative link from a sub-folder and an absolute one; not the
      // links into the other sheet.
      {"Plan",
       {{"sub/annex.tsq", "Annex", "back", "hub", "drawing"},
        {"wing.tsq", "Ground", "arrow", "hub", "drawing"}}},
      // The drawing's own link into its sheet, and another drawing's.
      {"Details",
       {{"hub.tsq", "Plan", "stair", "details", "drawing"},
        {"wing.tsq", "First", "lift", "details", "drawing"}}},
  };
  // Opens the view by its menu action once. The loop then asks for the list again after each
  // change of sheet.
  Window().findChild<QAction*>("actionLinksHere")->trigger();
  for (const auto& one : cases) {
    SCOPED_TRACE(one.sheet);
    ActivateSheet(one.sheet);
    Window().Links()->ShowLinksHere();
    // Whole rows are compared, so an extra link, a missing one or another order fails. The fifth
    // column is the kind, and the link is shown without its marker: "hub<DEFAULT>" reads "hub".
    EXPECT_EQ(Cells(HereTable(), 5), one.rows);
    EXPECT_TRUE(HereTable().isVisible());
  }
  // Looking changed nothing and opened nothing else.
  EXPECT_FALSE(Host().IsModified(Host().ActiveDocument()));
  EXPECT_EQ(Host().OpenDocuments().size(), 1u);

  ActivateSheet("Plan");
  Window().Links()->ShowLinksHere();
  const auto* summary = Window().Links()->LinksHere()->findChild<QLabel*>("lblLinksHere");
  // The 2 links are those of annex.tsq and wing.tsq. The 4 drawings are these two, hub.tsq itself
  // and note.tsq, which lies two folders down and has no link into this sheet.
  EXPECT_EQ(summary->text().toStdString(),
            "2 links open the sheet \"Plan\" of hub.tsq (4 drawings of its folder looked "
            "through).");
  // Gives the window time to paint before the screen is taken.
  QTest::qWait(50);
  const QImage screen = qt_testing::ScreenImage();
  const std::string written = qt_testing::SaveScreenshot(screen, "links-here");
  EXPECT_TRUE(qt_testing::HasContent(screen)) << written;
}

TEST_F(LinkSetViews, ALinksHereRowOpensItsDrawingAtItsObject) {
  Open({hub});
  Window().Links()->ShowLinksHere();
  ASSERT_EQ(HereTable().rowCount(), 2);
  // The row numbers rest on the order of the list for hub.tsq!Plan: sub/annex.tsq first, then
  // wing.tsq.
  const struct {
    int row;
    std::string drawing, sheet, object;
  } cases[] = {
      {0, annex, "Annex", "back"},
      {1, wing, "Ground", "arrow"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.object);
    // The rows stay those into hub.tsq!Plan while they are followed.
    QTableWidget& table = HereTable();
    // visualItemRect answers in the coordinates of the viewport, so the click goes to the viewport
    // and not to the table around it. Column 2 is the object's.
    const QRect cell = table.visualItemRect(table.item(one.row, 2));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The drawing may open after the click has returned, so this waits for the host to name it
    // active. The sheet, the page and the chosen object are looked at only then.
    ASSERT_TRUE(WaitUntil([&] { return Host().ActiveDocument()->FullName() == one.drawing; }));
    EXPECT_EQ(Host().ActiveDocument()->ActiveSheet()->Name(), one.sheet);
    desktop::DocumentPage* page = Window().CurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FullName(), one.drawing);
    // Chosen() is null while no object is chosen, so this has to hold before its id is read.
    ASSERT_NE(page->Canvas()->Chosen(), nullptr);
    EXPECT_EQ(page->Canvas()->Chosen()->id, one.object);
    EXPECT_EQ(page->SheetTabs()->tabText(page->SheetTabs()->currentIndex()).toStdString(),
              one.sheet);
  }
}

TEST_F(LinkSetViews, RenameSheetShowsTheDryRunThenRenamesAndEveryLinkFollows) {
  // wing.tsq is open too: its links change in the open drawing, which is saved.
  Open({wing, hub});
  ASSERT_EQ(Host().ActiveDocument()->FullName(), hub);
  // Both files are kept as they are before the dialog, to show that the preview leaves them alone
  // and that Apply does not.
  const std::string hub_before = ReadFile(hub);
  const std::string wing_before = ReadFile(wing);
  std::vector<std::vector<std::string>> rows;
  std::string outcome;
  bool unchanged_after_preview = false;
  bool apply_enabled = false;
  // The first driver answers the tab's menu with the rename action, the second works the dialog
  // which that action opens. Both must stand ready before the right-click.
  qt_testing::MenuDriver menu("actionRenameSheet");
  qt_testing::DialogDriver driver(
      [&](QDialog& dialog) {
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdApply")->isEnabled());
        dialog.findChild<QLineEdit*>("txtNewName")->setText("Site plan");
        Press(dialog, "cmdPreview");
        // The table and the outcome are copied while the dialog is open and compared after it has
        // gone. The seven columns are drawing, sheet, object, link, the part that changes, and its
        // text before and after.
        rows = Cells(*dialog.findChild<QTableWidget*>("tblChanges"), 7);
        outcome = dialog.findChild<QLabel*>("lblOutcome")->text().toStdString();
        apply_enabled = dialog.findChild<QPushButton*>("cmdApply")->isEnabled();
        // Taken between Preview and Apply, the one moment that shows a dry run: neither file has
        // other bytes, and the active drawing is not marked as modified.
        unchanged_after_preview = ReadFile(hub) == hub_before && ReadFile(wing) == wing_before &&
                                  !Host().IsModified(Host().ActiveDocument());
        qt_testing::SaveScreenshot(qt_testing::ScreenImage(), "rename-sheet-dry-run");
        Press(dialog, "cmdApply");
      },
      "renameSheetDialog");
  RightClickSheetTab(0);
  ASSERT_TRUE(menu.Answered());
  ASSERT_TRUE(driver.Ran());

  const std::string absolute_hub = "file://" + hub;
  // Only sheet entries change, as a link's target does not name the sheet. The hub's own link
  // "stair" leads to Details and the note's link to annex.tsq, so neither is listed: 2 links in 2
  // drawings.
  const std::vector<std::vector<std::string>> expected = {
      {"sub/annex.tsq", "Annex", "back", "hub", "sheet entry", "file://../hub.tsq!Plan",
       "file://../hub.tsq!Site plan"},
      {"wing.tsq", "Ground", "arrow", "hub", "sheet entry", absolute_hub + "!Plan",
       absolute_hub + "!Site plan"},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(outcome,
            "2 links would change in 2 drawings; Apply renames the sheet and saves every changed "
            "drawing.");
  EXPECT_TRUE(apply_enabled);
  EXPECT_TRUE(unchanged_after_preview);

  // The open drawings are renamed and changed as they are open, and saved.
  ASSERT_EQ(Host().OpenDocuments().size(), 2u);
  for (const auto& document : Host().OpenDocuments()) {
    EXPECT_FALSE(Host().IsModified(document)) << document->FullName();
  }
  EXPECT_EQ(Host().ActiveDocument()->Sheets()[0]->Name(), "Site plan");
  // The host has the new name already; the tab may follow later, so it is waited for.
  ASSERT_TRUE(
      WaitUntil([&] { return Window().CurrentPage()->SheetTabs()->tabText(0) == "Site plan"; }));
  EXPECT_NE(ReadFile(wing), wing_before);
  // The open wing.tsq itself holds the change, not only its file.
  std::shared_ptr<host::Document> open_wing;
  for (const auto& document : Host().OpenDocuments()) {
    if (document->FullName() == wing) open_wing = document;
  }
  ASSERT_NE(open_wing, nullptr);
  // Ground is the first sheet of wing.tsq and the arrow its first object, in the order SetUp adds
  // them.
  const model::ObjectModel& arrow = *Host().DrawingOf(open_wing).sheets[0]->objects[0];
  const model::AttributeSetModel* entries = arrow.attribute_sets.Find("_TSQTarget");
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(host::ToText(entries->attributes[0].value), absolute_hub + "!Site plan");
  // Every link of the folder is sound, the renamed sheet's among them.
  const std::vector<report::LinkRow> checked = CheckedFiles();
  // Two links lead to the renamed sheet, "back" in annex.tsq and "arrow" in wing.tsq. Counting
  // them shows that they moved to the new name, which the absence of problems alone would not.
  std::size_t into_renamed = 0;
  for (const report::LinkRow& row : checked) {
    EXPECT_TRUE(row.problems.empty()) << row.drawing << " " << row.object;
    into_renamed += row.entry_sheet == "Site plan" ? 1 : 0;
  }
  EXPECT_EQ(into_renamed, 2u);
}

TEST_F(LinkSetViews, ARenameThatWouldBreakLinksIsRefusedBeforeAnythingIsWritten) {
  Open({hub});
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"Details", "The drawing has a sheet \"Details\" already."},
      {"a!b", "A sheet's name must not be empty or hold \"!\""},
      {"", "A sheet's name must not be empty or hold \"!\""},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.name);
    std::string outcome;
    // Starts as true, the opposite of what is expected, so that only a value read from the dialog
    // can pass.
    bool apply_enabled = true;
    qt_testing::MenuDriver menu("actionRenameSheet");
    qt_testing::DialogDriver driver(
        [&](QDialog& dialog) {
          dialog.findChild<QLineEdit*>("txtNewName")->setText(one.name);
          Press(dialog, "cmdPreview");
          outcome = dialog.findChild<QLabel*>("lblOutcome")->text().toStdString();
          apply_enabled = dialog.findChild<QPushButton*>("cmdApply")->isEnabled();
          Press(dialog, "cmdClose");
        },
        "renameSheetDialog");
    RightClickSheetTab(0);
    ASSERT_TRUE(driver.Ran());
    // rfind with position 0 finds the text only at the very start, so this compares beginnings and
    // leaves the rest of the message open.
    EXPECT_EQ(outcome.rfind(one.says, 0), 0u) << outcome;
    EXPECT_FALSE(apply_enabled);
    // Also what the next round needs: each name is tried on a drawing that still has its sheet
    // "Plan".
    EXPECT_EQ(Host().ActiveDocument()->Sheets()[0]->Name(), "Plan");
    EXPECT_FALSE(Host().IsModified(Host().ActiveDocument()));
  }
}

TEST_F(LinkSetViews, TheLinkMapShowsTheFolderWithTheBrokenLinkInRed) {
  // Replaces the annex.tsq from SetUp by one with the broken link, before the viewer starts and
  // reads the folder.
  substitute::WriteTsqFile(AnnexDrawing(true), annex);
  Open({hub});
  Window().findChild<QAction*>("actionLinkMap")->trigger();
  desktop::LinkMapWindow* map = Window().LinkMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
  const std::string svg = map->Svg().toStdString();
  ASSERT_NE(svg.find("<svg"), std::string::npos) << svg.substr(0, 400);
  // Every drawing of the folder, and the missing one, in red.
  for (const char* shown :
       {"hub.tsq", "wing.tsq", "sub/annex.tsq", "sub/deep/note.tsq", "missing.tsq"}) {
    EXPECT_NE(svg.find(shown), std::string::npos) << shown;
  }
  EXPECT_NE(svg.find("#c62828"), std::string::npos);
  // The picture drawn in the window holds that red.
  const QImage drawn = map->Picture()->grab().toImage();
  // Stops at the first pixel that is clearly red. The map's #c62828 is 198, 40, 40 and passes;
  // white fails with its green of 255. A pixel halfway between the two, about 226, 147, 147, fails
  // as well, so a faint edge is not enough.
  bool red = false;
  for (int y = 0; y < drawn.height() && !red; ++y) {
    for (int x = 0; x < drawn.width() && !red; ++x) {
      const QColor colour = drawn.pixelColor(x, y);
      red = colour.red() > 150 && colour.green() < 80 && colour.blue() < 80;
    }
  }
  EXPECT_TRUE(red);
  QTest::qWait(50);
  const QImage screen = qt_testing::ScreenImage();
  const std::string written = qt_testing::SaveScreenshot(screen, "link-map");
  EXPECT_TRUE(qt_testing::HasContent(screen)) << written;
}

}  // namespace
