// SPDX-License-Identifier: Apache-2.0
// The viewer's Links panel on real drawing sets: the report of the open
// drawing, the check with broken rows marked and a filter, a chosen row's
// sheet and object shown, and Relink… with its dry run before the write.
#include "ui/qt/links_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/variant.h"
#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"
#include "ui/qt/desktop.h"

namespace {

namespace fs = std::filesystem;
using qt_testing::WaitUntil;

// The whole file as bytes, for comparing it before and after a write and for searching it for an
// old path. A file that cannot be opened reads as empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the panel in a real viewer on drawings in a temporary folder. A test copies a set or writes
// a drawing, opens it with Open(), and then works the panel through its widgets, found by their
// object names. The panel exists only after Open(), as Panel() and Table() go through the viewer's
// window.
class LinksPanelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The viewer is destroyed before its leftover message boxes are closed. Deletions that Qt has
    // put off are carried out last, since no event loop runs between tests to do it.
    desktop.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMessageBox*>(window) != nullptr) window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  fs::path CopySet(const std::string& name) {
    const fs::path copy = folder.Path() / name;
    // Tests work on a copy because Apply saves the drawing, and the set in the source tree has to
    // stay as it is. With these options a file that exists already makes the copy throw, so a test
    // can copy a set of one name only once.
    fs::copy(fs::path(TSQ_SOURCE_DIR) / "tests/report/drawings" / name, copy,
             fs::copy_options::recursive);
    return copy;
  }
  // The viewer on `drawing`, without the command (the panel works without it).
  void Open(const fs::path& drawing) {
    desktop::DesktopOptions options = qt_testing::TestOptions(
        {drawing.string()}, folder.PathOf("viewer.ini"), launcher);
    options.start_command = false;
    desktop = std::make_unique<desktop::Desktop>(std::move(options));
    desktop->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop->Window()));
  }
  desktop::LinksPanel& Panel() { return *desktop->Window().Links(); }
  QTableWidget& Table() { return *Panel().findChild<QTableWidget*>("tblLinks"); }
  void Press(QWidget& parent, const char* name) {
    auto* button = parent.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Column 3 holds the object. An object with several links has several rows, and this gives the
  // first. Without a match it gives -1, which callers rule out before they use the row.
  int RowOf(const std::string& object) {
    for (int row = 0; row < Table().rowCount(); ++row) {
      if (Table().item(row, 3)->text().toStdString() == object) return row;
    }
    return -1;
  }

  testing_support::DrawingFolder folder;
  platform::scripted::ScriptedProcesses launcher;
  std::unique_ptr<desktop::Desktop> desktop;
};

TEST_F(LinksPanelTest, CheckMarksTheBrokenLinksAndTheFilterKeepsOnlyThem) {
  const fs::path set = CopySet("broken");
  Open(set / "broken.tsq");
  ASSERT_TRUE(Panel().isVisible());
  EXPECT_EQ(Table().rowCount(), 19);  // read at once, not yet checked
  // The first column stays empty until the links are checked, so a link not yet looked at does not
  // pass for a sound one.
  EXPECT_EQ(Table().item(0, 0)->text(), "");

  Press(Panel(), "cmdCheck");
  EXPECT_EQ(Table().rowCount(), 19);
  EXPECT_EQ(Panel().findChild<QLabel*>("lblLinksSummary")->text(), "19 links, 16 broken");
  const int missing = RowOf("missing-drawing");
  ASSERT_GE(missing, 0);
  EXPECT_EQ(Table().item(missing, 0)->text(), "broken");
  EXPECT_EQ(Table().item(missing, 1)->text(), "the linked drawing does not exist");
  // The mark is a colour as well as a word: the cell's text differs from the table's normal text
  // colour.
  EXPECT_NE(Table().item(missing, 0)->foreground().color(), Table().palette().text().color());

  Panel().findChild<QCheckBox*>("chkBrokenOnly")->setChecked(true);
  // 19 links less the 3 that are not broken. The filter takes rows out of the table, so row
  // numbers found before it no longer hold.
  EXPECT_EQ(Table().rowCount(), 16);
  for (int row = 0; row < Table().rowCount(); ++row) {
    EXPECT_EQ(Table().item(row, 0)->text(), "broken") << row;
  }
  // Reading and checking changed nothing.
  EXPECT_FALSE(desktop->Host().IsModified(desktop->Host().ActiveDocument()));
}

TEST_F(LinksPanelTest, ChoosingARowShowsItsSheetAndOutlinesItsObject) {
  const fs::path set = CopySet("sound");
  Open(set / "plan.tsq");
  const int back = RowOf("back");  // on the sheet "Details"
  ASSERT_GE(back, 0);
  // Making a cell current stands for choosing the row, as a click or the arrow keys would do.
  Table().setCurrentCell(back, 4);
  auto& host = desktop->Host();
  // The sheet may change after the call has returned. The object is looked for only once its sheet
  // is active.
  ASSERT_TRUE(WaitUntil([&] { return host.ActiveDocument()->ActiveSheet()->Name() == "Details"; }));
  const desktop::SheetCanvas& canvas = *desktop->Window().CurrentPage()->Canvas();
  ASSERT_NE(canvas.Chosen(), nullptr);
  EXPECT_EQ(canvas.Chosen()->id, "back");
  // The tab bar has to follow too, and not just the sheet the host calls active.
  EXPECT_EQ(desktop->Window().CurrentPage()->SheetTabs()->tabText(
                desktop->Window().CurrentPage()->SheetTabs()->currentIndex()),
            "Details");
}

TEST_F(LinksPanelTest, RelinkShowsTheDryRunAndWritesOnlyOnApply) {
  // Canonical, because this path is typed into the dialog as the new folder and becomes part of
  // the links written.
  const fs::path set = fs::canonical(CopySet("moved"));
  const fs::path site = set / "site.tsq";
  const std::string before = ReadFile(site);
  Open(site);
  std::string shown_before_apply;
  bool unchanged_after_preview = false;
  // Must exist before the button is pressed: the dialog opens and closes within that press, and
  // the driver works it meanwhile.
  qt_testing::DialogDriver driver(
      [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtFrom")->setText("/srv/drawings/site");
        dialog.findChild<QLineEdit*>("txtTo")->setText(QString::fromStdString(set.string()));
        auto* apply = dialog.findChild<QPushButton*>("cmdApply");
        EXPECT_FALSE(apply->isEnabled());  // nothing is written before a preview
        Press(dialog, "cmdPreview");
        auto* changes = dialog.findChild<QTableWidget*>("tblChanges");
        // 7 changes, though the drawing has 5 links: a link's target and its sheet entry are
        // changed, and listed, separately.
        EXPECT_EQ(changes->rowCount(), 7);
        shown_before_apply = dialog.findChild<QLabel*>("lblOutcome")->text().toStdString();
        // Read after Preview and before Apply. Read any later, it could not tell a dry run from a
        // write.
        unchanged_after_preview = ReadFile(site) == before;
        qt_testing::SaveScreenshot(qt_testing::ScreenImage(), "links-relink-dry-run");
        Press(dialog, "cmdApply");
      },
      "relinkDialog");
  Press(Panel(), "cmdRelink");
  ASSERT_TRUE(driver.Ran());
  EXPECT_EQ(shown_before_apply, "7 changes would be made; Apply writes and saves the drawing.");
  EXPECT_TRUE(unchanged_after_preview);
  EXPECT_NE(ReadFile(site), before);
  // Searches the saved bytes for the old folder, so it covers targets and sheet entries alike,
  // wherever the drawing stores them.
  EXPECT_EQ(ReadFile(site).find("/srv/drawings/site/"), std::string::npos);
  // The panel checks again after the write: the site plan's links are sound.
  EXPECT_EQ(Panel().findChild<QLabel*>("lblLinksSummary")->text(), "5 links, 0 broken");
}

// The panel reads the drawing again after each change made through the
// host (as the command's link editor makes them), and checks it again when
// it was checked.
TEST_F(LinksPanelTest, TheTableFollowsEveryChangeOfTheDrawing) {
  substitute::model::Drawing drawing;
  substitute::model::SheetModel& sheet = substitute::model::AddSheet(drawing, "Plan");
  substitute::model::AddLayer(sheet, "0");
  substitute::model::ObjectModel& box = substitute::model::AddObject(
      sheet, "box", substitute::model::Shape::kRect, {0, 0, 10, 10}, "0");
  qt_testing::AddLink(box, "first<DEFAULT>", "http://www.example.com/first");
  const std::string path = folder.PathOf("changing.tsq");
  substitute::WriteTsqFile(drawing, path);
  Open(path);
  auto* summary = Panel().findChild<QLabel*>("lblLinksSummary");
  // Not checked yet, so the summary gives no number of broken links.
  EXPECT_EQ(summary->text(), "1 link");

  // Makes one change to the links of the object "box" inside the window's Drive. The object is
  // looked up anew each time, so no step works on one kept from before an earlier change.
  auto change = [&](const std::function<void(host::AttributeSet&)>& step) {
    desktop->Window().Drive([&] {
      std::shared_ptr<host::GraphicObject> object = desktop->Host().FindObject("box");
      step(*object->AttributeSets("_Hyperlinks"));
    });
  };
  change([](host::AttributeSet& links) {
    links.Add("second", 8)->SetValue(host::Variant(std::string("http://www.example.com/2")));
  });
  EXPECT_EQ(Table().rowCount(), 2);
  EXPECT_EQ(summary->text(), "2 links");
  // The new link comes after the one that was there, in row 1; column 4 shows its name.
  EXPECT_EQ(Table().item(1, 4)->text(), "second");

  // From here on the panel counts as checked. Each later change must bring a new check with it,
  // without another press of the button.
  Press(Panel(), "cmdCheck");
  change([](host::AttributeSet& links) {
    // The space in the address is there to give the check a link it reports as broken.
    links.Add("third", 8)->SetValue(host::Variant(std::string("http://bad address")));
  });
  ASSERT_EQ(Table().rowCount(), 3);
  EXPECT_EQ(summary->text(), "3 links, 1 broken");
  EXPECT_EQ(Table().item(2, 0)->text(), "broken");

  // Two removals in one step: the table must end with the single link that is left.
  change([](host::AttributeSet& links) {
    links.Remove("third");
    links.Remove("second");
  });
  EXPECT_EQ(Table().rowCount(), 1);
  // The number of broken links is still given, now 0, so the panel is still in its checked state
  // after the broken link has gone.
  EXPECT_EQ(summary->text(), "1 link, 0 broken");
}

TEST(RelinkPrefix, TheChosenTargetsFolderIsProposed) {
  const struct {
    const char* target;
    const char* prefix;
  } cases[] = {
      {"file:///srv/drawings/site/house.tsq", "/srv/drawings/site"},
      {"FILE://C:\\plans\\house.tsq", "C:\\plans"},
      {"C:\\plans\\old/house.tsq", "C:\\plans\\old"},
      {"http://www.example.com/plans/a.htm", "http://www.example.com/plans"},
      {"house.tsq", ""},          // beside the drawing: no folder to move
      {"file:///house.tsq", ""},  // the root is no prefix to move
  };
  for (const auto& one : cases) {
    EXPECT_EQ(desktop::FolderPrefixOf(one.target), one.prefix) << one.target;
  }
}

// The dialog lists each change by the object, the link's name as its menu
// shows it, the part that moves and the texts before and after; its prefix
// is the chosen link's folder, its replacement the drawing's own folder.
TEST_F(LinksPanelTest, RelinkNamesEachChangeByItsLinkAndStartsFromTheChosenLink) {
  const fs::path set = fs::canonical(CopySet("moved"));
  Open(set / "site.tsq");
  Press(Panel(), "cmdCheck");
  const int chosen = RowOf("block-a");
  ASSERT_GE(chosen, 0);
  // The chosen row is what the dialog takes its first prefix from, so it has to be chosen before
  // Relink is pressed.
  Table().setCurrentCell(chosen, 4);
  // Filled while the dialog is open and compared after it has closed. The two flags start as the
  // opposite of what is expected, so neither passes unless the dialog was really read.
  struct Shown {
    QString from, to;
    bool drive_case = true;
    QStringList headers;
    std::vector<QStringList> rows;
    bool drive_case_for_a_drive = false;
  } shown;
  qt_testing::DialogDriver driver(
      [&](QDialog& dialog) {
        shown.from = dialog.findChild<QLineEdit*>("txtFrom")->text();
        shown.to = dialog.findChild<QLineEdit*>("txtTo")->text();
        auto* drive_case = dialog.findChild<QCheckBox*>("chkDriveCase");
        shown.drive_case = drive_case->isVisible();
        Press(dialog, "cmdPreview");
        auto* changes = dialog.findChild<QTableWidget*>("tblChanges");
        // Headers and cells are read by the table's own column count, so a column added or taken
        // away shows up in the comparison.
        for (int column = 0; column < changes->columnCount(); ++column) {
          shown.headers << changes->horizontalHeaderItem(column)->text();
        }
        for (int row = 0; row < changes->rowCount(); ++row) {
          QStringList cells;
          for (int column = 0; column < changes->columnCount(); ++column) {
            cells << changes->item(row, column)->text();
          }
          shown.rows.push_back(cells);
        }
        // Typing a prefix with a drive letter must bring up the box for the drive's case at once.
        // The rows were copied before this, so they belong to the prefix first proposed.
        dialog.findChild<QLineEdit*>("txtFrom")->setText("C:\\plans");
        shown.drive_case_for_a_drive = drive_case->isVisible();
        // Closes without Apply, so this test sees the dry run only.
        Press(dialog, "cmdClose");
      },
      "relinkDialog");
  Press(Panel(), "cmdRelink");
  ASSERT_TRUE(driver.Ran());
  EXPECT_EQ(shown.from, "/srv/drawings/site");
  EXPECT_EQ(shown.to, QString::fromStdString(set.string()));
  EXPECT_FALSE(shown.drive_case);  // a prefix without a drive letter
  EXPECT_TRUE(shown.drive_case_for_a_drive);
  EXPECT_EQ(shown.headers, QStringList({"Object", "Link", "Changes", "Before", "After", "Sheet"}));
  const QString old_folder = "file:///srv/drawings/site/";
  const QString new_folder = "file://" + QString::fromStdString(set.string()) + "/";
  ASSERT_EQ(shown.rows.size(), 7u);
  // The first change is the chosen object's target: the folder is replaced and "block-a.tsq"
  // stays. Row 2 is the entry for the same link, where "!Level 1" has to come through unchanged.
  EXPECT_EQ(shown.rows[0],
            QStringList({"block-a", "block-a.tsq", "target", old_folder + "block-a.tsq",
                         new_folder + "block-a.tsq", "Site"}));
  EXPECT_EQ(shown.rows[2], QStringList({"block-a", "block-a.tsq", "sheet entry",
                                        old_folder + "block-a.tsq!Level 1",
                                        new_folder + "block-a.tsq!Level 1", "Site"}));
  // No storage names anywhere: no set names, no default marker.
  for (const QStringList& row : shown.rows) {
    for (const QString& cell : row) {
      EXPECT_FALSE(cell.contains("_Hyperlinks") || cell.contains("_TSQTarget") ||
                   cell.contains("<DEFAULT>"))
          << cell.toStdString();
    }
  }
}

// A screenshot of the panel for a person to look at: the broken set checked,
// a broken link chosen and outlined in the drawing.
TEST_F(LinksPanelTest, ScreenshotOfTheCheckedBrokenSet) {
  const fs::path set = CopySet("broken");
  Open(set / "broken.tsq");
  QApplication::setActiveWindow(&desktop->Window());
  Press(Panel(), "cmdCheck");
  // Chosen after the check, so the picture shows a row that is marked as broken and its object
  // outlined.
  Table().setCurrentCell(RowOf("missing-sheet"), 4);
  // Leaves time for the chosen row and the outline to be painted before the screen is taken.
  QTest::qWait(50);
  const QImage screen = qt_testing::ScreenImage();
  const std::string written = qt_testing::SaveScreenshot(screen, "links-panel");
  EXPECT_TRUE(qt_testing::HasContent(screen)) << written;
  EXPECT_TRUE(fs::exists(written));
}

}  // namespace
