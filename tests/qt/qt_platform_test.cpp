// SPDX-License-Identifier: Apache-2.0
// The desktop's platform services on Qt: timers on the event loop, the
// screen, the standard dialogs, cursors from the resource library and the
// popup menus' actions.
#include "ui/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <cmath>
#include <fstream>
#include <limits>

#include "qt_test_support.h"
#include "services/resource_file.h"
#include "support/drawing_folder.h"
#include "ui/qt/cursors.h"
#include "ui/qt/popup_menu.h"

namespace {

using namespace desktop;
using qt_testing::WaitUntil;

// Bars separate descriptions from their patterns. The pattern list follows the description in
// parentheses, its semicolons turned into spaces, and replaces a list the description already ends
// with. So "Drawings and symbols|*.tsq;*.sym" gains " (*.tsq *.sym)", while "Web pages" keeps one
// list, not two. The pattern *.* becomes *, and a text without a bar passes unchanged.
TEST(QtNameFilters, TurnsDescriptionAndPatternPairsIntoQtFilters) {
  struct Case {
    const char* filter;
    const char* qt;
  };
  const Case cases[] = {
      {"Drawings (*.tsq)|*.tsq|All files (*.*)|*.*", "Drawings (*.tsq);;All files (*)"},
      {"Drawings and symbols|*.tsq;*.sym", "Drawings and symbols (*.tsq *.sym)"},
      {"Web pages (*.htm; *.html)|*.htm; *.html", "Web pages (*.htm *.html)"},
      {"Everything", "Everything"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(QtNameFilters(c.filter).toStdString(), c.qt);
  }
}

// An inch has 1440 twips, so 96 dots per inch give 1440 / 96 = 15. At 2000 the quotient is 0.72,
// and 1 is expected rather than 0. Zero, negative and NaN resolutions give 15, the value for 96.
TEST(TwipsPerPixel, IsAnInchOfTwipsOverTheDotsPerInch) {
  const std::pair<double, std::int32_t> cases[] = {
      {96.0, 15},  {120.0, 12}, {144.0, 10}, {72.0, 20},
      {2000.0, 1}, {0.0, 15},   {-5.0, 15},  {std::numeric_limits<double>::quiet_NaN(), 15}};
  for (const auto& [dpi, twips] : cases) EXPECT_EQ(TwipsPerPixel(dpi), twips) << dpi;
}

// Text sizes depend on the fonts of the machine, so the checks compare measurements with each
// other instead of with fixed numbers.
TEST(QtScreen, MeasuresEveryLineOfATextInTwips) {
  QtScreen screen;
  const std::int32_t per_x = screen.TwipsPerPixelX();
  const std::int32_t per_y = screen.TwipsPerPixelY();
  const platform::TwipSize one = screen.MeasureText("", 8.0, "house");
  const platform::TwipSize two = screen.MeasureText("", 8.0, "house\r\nground floor plan");
  const platform::TwipSize larger = screen.MeasureText("", 16.0, "house");
  EXPECT_GT(one.width, 0);
  // A size is a whole number of pixels expressed in twips: at 15 twips per pixel, a text 40 pixels
  // wide measures 600.
  EXPECT_EQ(one.width % per_x, 0);
  EXPECT_EQ(one.height % per_y, 0);
  // The carriage return and line feed count as one break; counted separately they would give three
  // lines.
  EXPECT_EQ(two.height, 2 * one.height);
  EXPECT_GT(two.width, one.width);
  EXPECT_GT(larger.height, one.height);
  // An empty text is one empty line; a size that is no size is 8 points.
  EXPECT_EQ(screen.MeasureText("", 8.0, "").height, one.height);
  // NaN is false in every ordered comparison, so a test such as "size <= 0" alone would let it
  // through.
  EXPECT_EQ(screen.MeasureText("", std::nan(""), "house").width, one.width);
}

TEST(QtScreen, ThePointerComesFromItsSource) {
  QtScreen screen;
  // The source stands in for the real pointer, and its pixels must come back unscaled, not as
  // twips.
  screen.SetPointerSource([] { return QPoint(12, 34); });
  const platform::PixelPoint point = screen.PointerPosition();
  EXPECT_EQ(point.x, 12);
  EXPECT_EQ(point.y, 34);
}

TEST(QtTimers, TickThroughTheDispatchWhileEnabledWithAnInterval) {
  QtTimerService timers;
  int dispatched = 0;
  // The dispatch is handed the tick as a function and has to call it; a dispatch that did not
  // would swallow the tick.
  timers.SetDispatch([&](const std::function<void()>& tick) {
    ++dispatched;
    tick();
  });
  int ticks = 0;
  int idle_ticks = 0;
  int stopped_ticks = 0;
  std::unique_ptr<platform::Timer> timer = timers.CreateTimer([&] { ++ticks; });
  std::unique_ptr<platform::Timer> no_interval = timers.CreateTimer([&] { ++idle_ticks; });
  std::unique_ptr<platform::Timer> stopped = timers.CreateTimer([&] { ++stopped_ticks; });
  EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 0);
  timer->SetInterval(5);
  timer->SetEnabled(true);
  // Enabled with its interval still 0. A plain QTimer with interval 0 fires on every pass of the
  // event loop, so a 0 handed straight to one would show up in idle_ticks.
  no_interval->SetEnabled(true);
  stopped->SetInterval(5);
  stopped->SetEnabled(true);
  // Switched off before the event loop has run, so one tick is enough to show a timer left
  // running.
  stopped->SetEnabled(false);

  // The ticking timer is the clock: the others had as long to tick.
  ASSERT_TRUE(WaitUntil([&] { return ticks >= 3; }));
  // Equal counts mean that each tick went through the dispatch exactly once.
  EXPECT_EQ(dispatched, ticks);
  EXPECT_EQ(idle_ticks, 0);
  EXPECT_EQ(stopped_ticks, 0);
}

TEST(QtTimers, ATimerDestroyedByItsOwnTickStopsCleanly) {
  QtTimerService timers;
  std::unique_ptr<platform::Timer> timer;
  int ticks = 0;
  // The callback destroys the timer that is calling it, so the service may not touch that timer
  // once the callback returns. The variable is declared before this assignment so that the lambda
  // can refer to it.
  timer = timers.CreateTimer([&] {
    ++ticks;
    timer.reset();
  });
  timer->SetInterval(1);
  timer->SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return timer == nullptr; }));
  // A second timer as the clock: the destroyed one ticks no more.
  int clock = 0;
  auto other = timers.CreateTimer([&] { ++clock; });
  other->SetInterval(1);
  other->SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return clock >= 3; }));
  EXPECT_EQ(ticks, 1);
  // Runs deletions still pending from deleteLater here, while the timer service exists, and not
  // during a later test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(QtTimers, AFailureEscapingATickGoesNoFurther) {
  QtTimerService timers;
  int ticks = 0;
  auto timer = timers.CreateTimer([&] {
    ++ticks;
    // Qt does not support exceptions thrown through its event loop, so the service has to stop
    // this one. Waiting for a second tick also shows that the timer keeps running after a failure.
    throw std::runtime_error("tick failed");
  });
  timer->SetInterval(1);
  timer->SetEnabled(true);
  EXPECT_TRUE(WaitUntil([&] { return ticks >= 2; }));
}

TEST(QtDialogs, AQuestionWaitsForTheAnswer) {
  QtDialogs dialogs;
  // Armed before the call, because MessageBox does not return until the box is answered; the
  // answering timer fires while the box waits.
  qt_testing::AnswerNextBox("messageBox", "Yes");
  EXPECT_EQ(dialogs.MessageBox("Remove the link?", "Remove", platform::MessageButtons::YesNo,
                               platform::MessageIcon::Question),
            platform::MessageAnswer::Yes);
  // Closed without a button: a yes-or-no question is answered No.
  qt_testing::AnswerNextBox("messageBox", "no such button");
  EXPECT_EQ(dialogs.MessageBox("Remove the link?", "Remove", platform::MessageButtons::YesNo,
                               platform::MessageIcon::Question),
            platform::MessageAnswer::No);
  qt_testing::AnswerNextBox("messageBox", "Cancel");
  EXPECT_EQ(dialogs.MessageBox("Go on?", "", platform::MessageButtons::YesNoCancel,
                               platform::MessageIcon::Warning),
            platform::MessageAnswer::Cancel);
}

TEST(QtDialogs, TheOpenFileDialogStartsAtTheInitialFileAndGivesTheChosenOne) {
  testing_support::DrawingFolder folder;
  const std::string chosen = folder.Write("house.tsq", "{}");
  folder.Write("notes.txt", "");
  QtDialogs dialogs;
  // The driver types into the widgets of Qt's own dialog, which a native dialog does not have.
  dialogs.SetNativeFileDialog(false);
  QStringList filters;
  QString start;
  // Has to exist before OpenFile blocks. The lambda fills locals declared above it, so they
  // outlive the driver.
  qt_testing::FileDialogDriver files(chosen, [&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    start = dialog.directory().absolutePath();
  });
  platform::OpenFileRequest request;
  request.title = "Browse";
  request.filter = "Drawings (*.tsq)|*.tsq|All files (*.*)|*.*";
  // This file does not exist: the dialog must still open in its folder.
  request.initial_file = folder.PathOf("missing.tsq");
  const std::optional<std::string> answer = dialogs.OpenFile(request);
  EXPECT_TRUE(files.Answered());
  ASSERT_TRUE(answer.has_value());
  // Canonical paths compare equal even when the temporary folder is reached through a symbolic
  // link.
  EXPECT_EQ(QDir(QString::fromStdString(*answer)).canonicalPath(),
            QDir(QString::fromStdString(chosen)).canonicalPath());
  EXPECT_EQ(filters, (QStringList{"Drawings (*.tsq)", "All files (*)"}));
  EXPECT_EQ(QDir(start).canonicalPath(),
            QDir(QString::fromStdString(folder.Path().string())).canonicalPath());
}

// The values line holds width, height, number of colours and characters per pixel, then optionally
// the hot spot: "16 16 2 1 3 4" gives (3, 4). In a 16 pixel wide image the columns run from 0 to
// 15, so x = 16 is refused. Without the leading XPM comment nothing is read.
TEST(XpmHotSpot, ReadsTheHotSpotOfTheValuesLine) {
  struct Case {
    const char* xpm;
    std::optional<QPoint> hot;
  };
  const Case cases[] = {
      {"/* XPM */\nstatic const char *c[] = {\n/* w h n cpp x y */\n\"16 16 2 1 3 4\",\n",
       QPoint(3, 4)},
      {"/* XPM */\nstatic char *c[] = {\"16 16 2 1\", \"  c None\"};", std::nullopt},
      {"/* XPM */\nstatic char *c[] = {\"16 16 2 1 16 0\"};", std::nullopt},  // outside the image
      {"static char *c[] = {\"16 16 2 1 3 4\"};", std::nullopt},              // not an XPM image
      {"/* XPM */ broken", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xpm);
    EXPECT_EQ(XpmHotSpot(c.xpm), c.hot);
  }
}

TEST(CursorLibrary, GivesTheCursorsOfTheResourceFileWithTheirImages) {
  platform::services::ResourceFileLoader loader;
  CursorLibrary cursors(loader);
  const std::string english = std::string(TSQ_BINARY_DIR) + "/tsqHyperLinks_en.txt";
  const std::optional<QCursor> link = cursors.Cursor(english, 102);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->shape(), Qt::BitmapCursor);
  EXPECT_EQ(link->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(link->hotSpot(), QPoint(0, 0));
  // An unknown id and an unreadable resource file both give an empty result, not a substitute
  // cursor or an exception.
  EXPECT_FALSE(cursors.Cursor(english, 4711).has_value());
  EXPECT_FALSE(cursors.Cursor("/no/such/tsqHyperLinks_en.txt", 101).has_value());

  // An image that is not one gives no cursor.
  testing_support::DrawingFolder folder;
  folder.Write("broken.xpm", "/* XPM */ nothing here");
  // The entry names its image without a folder; both files lie in the same one.
  const std::string resources = folder.Write("res.txt", "cursor 101 broken.xpm\n");
  EXPECT_FALSE(cursors.Cursor(resources, 101).has_value());
}

TEST(PopupMenu, BuildsOneActionPerItemWithLiteralTexts) {
  substitute::Menu menu;
  // Each item holds flags, id and text. The checks below expect 2048 to make a separator, whatever
  // its text, and 1 to make a disabled entry.
  menu.items = {
      {0, 30, "R&D\tnotes"}, {2048, 9, "Separator"}, {1, 11, "Edit Link…"}, {0, 20, "Exit"}};
  std::unique_ptr<QMenu> qmenu = BuildMenu(menu, nullptr);
  EXPECT_EQ(qmenu->objectName(), "tsqPopupMenu");
  const QList<QAction*> actions = qmenu->actions();
  ASSERT_EQ(actions.size(), 4);
  // Qt reads a single ampersand as the mark of a shortcut letter and sets text after a tab apart
  // as the shortcut, so the one is doubled and the other becomes a space.
  EXPECT_EQ(actions[0]->text(), "R&&D notes");
  // MenuDriver finds the action to choose by this name, "menuItem" followed by the id.
  EXPECT_EQ(actions[0]->objectName(), "menuItem30");
  EXPECT_EQ(actions[0]->data().toInt(), 30);
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_FALSE(actions[2]->isEnabled());
  EXPECT_TRUE(actions[3]->isEnabled());
}

TEST(PopupMenu, ExecReturnsTheChosenIdOrZero) {
  substitute::Menu menu;
  menu.items = {{0, 30, "first"}, {0, 31, "second"}};
  {
    // The driver is made before ExecMenu blocks, and the braces end it before the next one starts
    // polling.
    qt_testing::MenuDriver driver("menuItem31");
    EXPECT_EQ(ExecMenu(menu, QPoint(100, 100), nullptr), 31);
  }
  {
    qt_testing::MenuDriver driver("");
    // Zero means dismissed, so an item with id 0 could not be told from no choice.
    EXPECT_EQ(ExecMenu(menu, QPoint(100, 100), nullptr), 0);
  }
}

}  // namespace
