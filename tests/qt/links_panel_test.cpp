// The viewer's Links panel on real drawing sets: the report of the open
// drawing, the check with broken rows marked and a filter, a chosen row's
// sheet and object shown, and Relink… with its dry run before the write.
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

#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "support/drawing_folder.h"
#include "ui/qt/desktop.h"
#include "ui/qt/links_panel.h"

namespace {

namespace fs = std::filesystem;
using qt_testing::WaitUntil;

// Drives the links panel of a running viewer on copies of drawing sets, so the relink test can
// write without touching the originals. A test copies a set, opens one of its drawings, then works
// through widgets found by object name and reads the outcome from the table, the summary label,
// the canvas or the file on disk. The fixture holds the copy, the launcher and the viewer, so
// CopySet comes before Open, and Open before anything that reaches for the panel. Files are read
// as raw bytes, which lets a preview be told from a write.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LinksPanelTest : public ::testing::Test {
 protected:
  // The viewer goes first, while the folder and launcher it was given still exist. No event loop
  // runs between tests, so deletions put off with deleteLater are carried out here rather than
  // during the next test.
  void TearDown() override {
    desktop.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMessageBox*>(window) != nullptr) window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  fs::path CopySet(const std::string& name) {
    const fs::path copy = folder.Path() / name;
    // Without the recursive option only the files directly in the set would be copied, not those
    // in its subfolders.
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
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop->Window()));
  }
  desktop::LinksPanel& Panel() { return *desktop->Window().Links(); }
  QTableWidget& Table() { return *Panel().findChild<QTableWidget*>("tblLinks"); }
  void Press(QWidget& parent, const char* name) {
    auto* button = parent.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Looks for the object's id in column 3 and gives the first match from the top, or -1. The
  // number holds only until the table is filled again, for example by the filter, which takes it
  // from 18 rows to 15.
  int RowOf(const std::string& object) {
    for (int row = 0; row < Table().rowCount(); ++row) {
      if (Table().item(row, 3)->text().toStdString() == object) return row;
    }
    return -1;
  }

  testing_support::DrawingFolder folder;
  platform::scripted::ScriptedProcesses launcher;
  // Declared last so that it is destroyed before the launcher and folder even if TearDown did not
  // reset it.
  std::unique_ptr<desktop::Desktop> desktop;
};

TEST_F(LinksPanelTest, CheckMarksTheBrokenLinksAndTheFilterKeepsOnlyThem) {
  const fs::path set = CopySet("broken");
  Open(set / "broken.tsq");
  ASSERT_TRUE(Panel().isVisible());
  EXPECT_EQ(Table().rowCount(), 18);  // read at once, not yet checked
  EXPECT_EQ(Table().item(0, 0)->text(), "");

  Press(Panel(), "cmdCheck");
  EXPECT_EQ(Table().rowCount(), 18);
  EXPECT_EQ(Panel().findChild<QLabel*>("lblLinksSummary")->text(), "18 links, 15 broken");
  const int missing = RowOf("missing-drawing");
  ASSERT_GE(missing, 0);
  EXPECT_EQ(Table().item(missing, 0)->text(), "broken");
  EXPECT_EQ(Table().item(missing, 1)->text(), "the linked drawing does not exist");
  // Asks only for a colour other than the normal text colour, so the marking can change its shade
  // without breaking the test.
  EXPECT_NE(Table().item(missing, 0)->foreground().color(), Table().palette().text().color());

  // Setting the box from code sends the same toggled signal as a click. The 3 sound rows of 18
  // drop out, leaving the 15 the summary counted.
  Panel().findChild<QCheckBox*>("chkBrokenOnly")->setChecked(true);
  EXPECT_EQ(Table().rowCount(), 15);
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
  Table().setCurrentCell(back, 4);
  auto& host = desktop->Host();
  // Lets events run until the sheet changes, so the test holds whether the panel switches at once
  // or later. The canvas is fetched only afterwards.
  ASSERT_TRUE(WaitUntil([&] { return host.ActiveDocument()->ActiveSheet()->Name() == "Details"; }));
  const desktop::SheetCanvas& canvas = *desktop->Window().CurrentPage()->Canvas();
  ASSERT_NE(canvas.Chosen(), nullptr);
  EXPECT_EQ(canvas.Chosen()->id, "back");
  // The host's active sheet was checked above; this checks that the tab bar followed it.
  EXPECT_EQ(desktop->Window().CurrentPage()->SheetTabs()->tabText(
                desktop->Window().CurrentPage()->SheetTabs()->currentIndex()),
            "Details");
}

TEST_F(LinksPanelTest, RelinkShowsTheDryRunAndWritesOnlyOnApply) {
  // Resolves symbolic links in the temporary path, so the folder typed into txtTo and the drawing
  // opened share one spelling.
  const fs::path set = fs::canonical(CopySet("moved"));
  const fs::path site = set / "site.tsq";
  const std::string before = ReadFile(site);
  Open(site);
  std::string shown_before_apply;
  bool unchanged_after_preview = false;
  // Set up before cmdRelink is pressed, because the steps have to be waiting when the dialog
  // opens.
  qt_testing::DialogDriver driver(
      [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtFrom")->setText("/srv/drawings/site");
        dialog.findChild<QLineEdit*>("txtTo")->setText(QString::fromStdString(set.string()));
        auto* apply = dialog.findChild<QPushButton*>("cmdApply");
        EXPECT_FALSE(apply->isEnabled());  // nothing is written before a preview
        Press(dialog, "cmdPreview");
        auto* changes = dialog.findChild<QTableWidget*>("tblChanges");
        // Changes are not counted per link: 7 here, against the 5 links in the final summary.
        EXPECT_EQ(changes->rowCount(), 7);
        shown_before_apply = dialog.findChild<QLabel*>("lblOutcome")->text().toStdString();
        // Compared while the dialog is still open, since the Apply below rewrites the file.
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
  // Searches the whole file, so an old path left anywhere in it fails the test, not just one the
  // panel lists.
  EXPECT_EQ(ReadFile(site).find("/srv/drawings/site/"), std::string::npos);
  // The panel checks again after the write: the site plan's links are sound.
  EXPECT_EQ(Panel().findChild<QLabel*>("lblLinksSummary")->text(), "5 links, 0 broken");
}

// A screenshot of the panel for a person to look at: the broken set checked,
// a broken link chosen and outlined in the drawing.
TEST_F(LinksPanelTest, ScreenshotOfTheCheckedBrokenSet) {
  const fs::path set = CopySet("broken");
  Open(set / "broken.tsq");
  QApplication::setActiveWindow(&desktop->Window());
  Press(Panel(), "cmdCheck");
  Table().setCurrentCell(RowOf("missing-sheet"), 4);
  // Runs the event loop briefly so that the chosen row and the outline are painted before the
  // screen is grabbed.
  QTest::qWait(50);
  const QImage screen = qt_testing::ScreenImage();
  const std::string written = qt_testing::SaveScreenshot(screen, "links-panel");
  EXPECT_TRUE(qt_testing::HasContent(screen)) << written;
  EXPECT_TRUE(fs::exists(written));
}

}  // namespace
