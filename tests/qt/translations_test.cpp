// SPDX-License-Identifier: Apache-2.0
// The viewer in the language of --language: its menus, the Links panel and
// its relink dialog, Qt's own buttons, the reasons of the check, and a
// status line that cuts a long prompt rather than losing its end unseen.
// Screenshots of the viewer in English, German and Japanese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "support/drawing_folder.h"
#include "ui/qt/desktop.h"
#include "ui/qt/links_panel.h"
#include "ui/qt/report_texts.h"

namespace {

namespace fs = std::filesystem;
using qt_testing::WaitUntil;

class Translated : public ::testing::Test {
 protected:
  void TearDown() override {
    viewer.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMessageBox*>(window) != nullptr) window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Open(const std::string& language, const fs::path& drawing, bool command = false) {
    desktop::DesktopOptions options =
        qt_testing::TestOptions({drawing.string()}, folder.PathOf("viewer.ini"), launcher);
    options.host.language = language;
    options.start_command = command;
    viewer = std::make_unique<desktop::Desktop>(std::move(options));
    viewer->Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    QApplication::setActiveWindow(&Window());
  }
  fs::path BrokenSet() {
    const fs::path copy = folder.Path() / "broken";
    if (!fs::exists(copy)) {
      fs::copy(fs::path(TSQ_SOURCE_DIR) / "tests/report/drawings/broken", copy,
               fs::copy_options::recursive);
    }
    return copy / "broken.tsq";
  }
  desktop::ViewerWindow& Window() { return viewer->Window(); }
  desktop::LinksPanel& Panel() { return *Window().Links(); }
  QString MenuTitle(const char* name) { return Window().findChild<QMenu*>(name)->title(); }
  QString ActionText(const char* name) { return Window().findChild<QAction*>(name)->text(); }
  void Press(QWidget& parent, const char* name) {
    auto* button = parent.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  testing_support::DrawingFolder folder;
  platform::scripted::ScriptedProcesses launcher;
  std::unique_ptr<desktop::Desktop> viewer;
};

TEST_F(Translated, MenusPanelAndRelinkDialogSpeakTheLanguageAsked) {
  const struct {
    const char* language;
    const char* file_menu;
    const char* open;
    const char* save_as;
    const char* panel;
    const char* first_header;
    const char* summary;
    const char* relink_title;
    const char* missing_drawing;
    const char* drawing_kind;
  } cases[] = {
      {"en", "&File", "&Open…", "Save &As…", "Links", "Status", "19 links, 16 broken", "Relink",
       "the linked drawing does not exist", "drawing"},
      {"de", "&Datei", "Ö&ffnen…", "Speichern &unter…", "Links", "Status", "19 Links, 16 defekt",
       "Umverknüpfen", "die verknüpfte Zeichnung existiert nicht", "Zeichnung"},
      {"ja", "ファイル(&F)", "開く(&O)…", "名前を付けて保存(&A)…", "リンク", "状態",
       "19 件のリンク、うち 16 件が壊れています", "リンク先の置換", "リンク先の図面が存在しません",
       "図面"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.language);
    Open(one.language, BrokenSet());
    EXPECT_EQ(MenuTitle("menuFile"), one.file_menu);
    EXPECT_EQ(ActionText("actionOpen"), one.open);
    EXPECT_EQ(ActionText("actionSaveAs"), one.save_as);
    EXPECT_EQ(Panel().windowTitle(), one.panel);
    auto* table = Panel().findChild<QTableWidget*>("tblLinks");
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), one.first_header);
    Press(Panel(), "cmdCheck");
    EXPECT_EQ(Panel().findChild<QLabel*>("lblLinksSummary")->text(), one.summary);
    int missing = -1;
    for (int row = 0; row < table->rowCount() && missing < 0; ++row) {
      if (table->item(row, 1)->text() == one.missing_drawing) missing = row;
    }
    ASSERT_GE(missing, 0) << "no row with the reason " << one.missing_drawing;
    EXPECT_EQ(table->item(missing, 6)->text(), one.drawing_kind);

    QString title;
    QString close;
    qt_testing::DialogDriver driver(
        [&](QDialog& dialog) {
          title = dialog.windowTitle();
          close = dialog.findChild<QPushButton*>("cmdClose")->text();
          Press(dialog, "cmdClose");
        },
        "relinkDialog");
    Press(Panel(), "cmdRelink");
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(title, one.relink_title);
    // Qt's own button speaks the language too (the system's Qt translations).
    if (std::string(one.language) != "en") {
      EXPECT_FALSE(close.contains("Close")) << close.toStdString();
    }
    viewer.reset();
  }
}

// Each reason the check gives on the set of broken links is one the viewer
// translates: a reason worded anew in the report shows up here.
TEST_F(Translated, EveryReasonOfTheCheckIsTranslated) {
  Open("de", BrokenSet());
  Press(Panel(), "cmdCheck");
  std::size_t reasons = 0;
  for (const report::LinkRow& row : Panel().Rows()) {
    for (const std::string& problem : row.problems) {
      ++reasons;
      EXPECT_NE(desktop::ReasonText(problem).toStdString(), problem) << row.object;
    }
  }
  EXPECT_GT(reasons, 0u);
  // A reason the viewer does not know is shown as the report wrote it.
  EXPECT_EQ(desktop::ReasonText("something new"), "something new");
  // Quoted names and failure texts are kept as they are.
  EXPECT_EQ(desktop::ReasonText("the linked drawing has no sheet \"Level 9\""),
            "die verknüpfte Zeichnung hat kein Blatt „Level 9“");
}

TEST_F(Translated, ALongPromptIsCutWithAnEllipsisAndShownWholeAsTheTooltip) {
  Open("de", fs::path(TSQ_SOURCE_DIR) / "examples/site-plan.tsq", true);
  desktop::StatusText& status = *Window().StatusLine();
  const QString prompt = status.text();
  ASSERT_FALSE(prompt.isEmpty());
  Window().resize(480, Window().height());
  ASSERT_TRUE(WaitUntil([&] { return status.Elided(); }));
  EXPECT_EQ(status.toolTip(), prompt);
  // The prompt does not widen the window.
  EXPECT_EQ(status.minimumSizeHint().width(), 0);
  Window().resize(2400, Window().height());
  ASSERT_TRUE(WaitUntil([&] { return !status.Elided(); }));
  EXPECT_EQ(status.toolTip(), "");
  EXPECT_EQ(status.text(), prompt);
}

// Screenshots for a person to look at: the sample plan with the command
// running, the tooltip over the house and the Links panel checked, and
// the File menu open, in each language.
TEST_F(Translated, ScreenshotsInEnglishGermanAndJapanese) {
  std::vector<std::string> written;
  for (const char* language : {"en", "de", "ja"}) {
    SCOPED_TRACE(language);
    Open(language, fs::path(TSQ_SOURCE_DIR) / "examples/site-plan.tsq", true);
    Press(Panel(), "cmdCheck");
    substitute::Host& host = viewer->Host();
    const auto [x, y] = host.CentreOf(host.FindObject("house"));
    qt_testing::MovePointer(*Window().CurrentPage()->Canvas(), x, y);
    ASSERT_TRUE(WaitUntil([&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "frmToolTip" && window->isVisible()) return true;
      }
      return false;
    }));
    QImage screen = qt_testing::ScreenImage();
    EXPECT_TRUE(qt_testing::HasContent(screen));
    written.push_back(qt_testing::SaveScreenshot(screen, std::string("viewer-") + language));

    auto* file = Window().findChild<QMenu*>("menuFile");
    Window().menuBar()->setActiveAction(file->menuAction());
    ASSERT_TRUE(WaitUntil([&] { return file->isVisible(); }));
    screen = qt_testing::ScreenImage();
    written.push_back(qt_testing::SaveScreenshot(screen, std::string("viewer-menu-") + language));
    file->hide();
    viewer.reset();
  }
  for (const std::string& path : written) std::cout << "screenshot: " << path << "\n";
}

}  // namespace
