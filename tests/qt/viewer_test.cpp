// SPDX-License-Identifier: Apache-2.0
// The desktop viewer with the hyperlink command, driven as a person drives
// it: pointer moves and clicks over the drawing, menus, keys, File > Save.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "substitute/geometry.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"
#include "tooltip/frm_tooltip.h"
#include "ui/qt/desktop.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_testing;

TEST_F(Viewer, HoverChangesTheCursorAndTheStatusLine) {
  Open({plan_path});
  QLabel* status = Window().findChild<QLabel*>("statusText");
  ASSERT_NE(status, nullptr);
  // The pointer has not been moved yet, so the prompt for empty space stands.
  EXPECT_EQ(status->text().toStdString(), Prompt(46010));

  MoveTo("door");
  // Three prompts are told apart: 46013 over an object with links, 46012 over one without, and
  // 46010 over empty space.
  EXPECT_EQ(status->text().toStdString(), Prompt(46013));
  // Qt reports this shape for a cursor made from a pixmap; the picture itself is compared next.
  EXPECT_EQ(Canvas().cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(Canvas().cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            CursorImage("link.xpm"));

  MoveTo("plain");
  EXPECT_EQ(status->text().toStdString(), Prompt(46012));
  EXPECT_EQ(Canvas().cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            CursorImage("arrow.xpm"));

  // An object on a hidden layer is not under the pointer: empty space.
  MoveTo("ghost");
  EXPECT_EQ(status->text().toStdString(), Prompt(46010));
}

TEST_F(Viewer, TheTooltipNamesTheDefaultLinkBesideThePointerWithoutTakingTheFocus) {
  Open({plan_path});
  // Made active beforehand, so that the check below can tell whether the tooltip took the
  // activation away.
  QApplication::setActiveWindow(&Window());
  MoveTo("door");
  // The tooltip may come up after the move has been handled, so its window is waited for, not just
  // looked up.
  ASSERT_TRUE(WaitUntil([&] { return ToolTip() != nullptr && ToolTip()->isVisible(); }));
  QWidget* tooltip = ToolTip();
  auto* label = tooltip->findChild<QLabel*>("Label1");
  ASSERT_NE(label, nullptr);
  // The stored name is "second floor<DEFAULT>"; the marker must not be shown.
  EXPECT_EQ(label->text(), "second floor");
  EXPECT_TRUE(tooltip->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(tooltip->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(QApplication::activeWindow(), &Window());

  // 18 pixels right of the pointer, level with it; the label one pixel in,
  // with three pixels to spare on the right and two below.
  const QPoint pointer = Window().LastPointer();
  EXPECT_EQ(tooltip->pos(), pointer + QPoint(18, 0));
  EXPECT_EQ(label->geometry().left(), 1);
  // One pixel on the left and three on the right make the 4; the height has 2 because the spare
  // pixels are all below.
  EXPECT_EQ(tooltip->width(), label->width() + 4);
  EXPECT_EQ(tooltip->height(), label->height() + 2);
  // The label must be at least as wide as its text, or the name would be cut off.
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance("second floor"));

  EXPECT_TRUE(qt_testing::HasContent(tooltip->grab().toImage()));

  // Leaving the object hides it.
  MovePointer(Canvas(), 200, 200);
  // Checked without waiting: the move is handled before MovePointer returns, and the tooltip must
  // be hidden by then.
  EXPECT_FALSE(tooltip->isVisible());
}

// The tooltip goes when the pointer leaves the drawing or another window
// comes to the front, and the command's showings (each tick of its timer
// shows it again) leave it hidden until the pointer is back on the sheet.
TEST_F(Viewer, TheTooltipHidesWhileThePointerIsOffTheDrawingOrAnotherWindowIsInFront) {
  Open({plan_path});
  QApplication::setActiveWindow(&Window());
  MoveTo("door");
  ASSERT_TRUE(WaitUntil([&] { return ToolTip() != nullptr && ToolTip()->isVisible(); }));
  QWidget* tooltip = ToolTip();
  // What the command's timer does on each tick while the pointer rests on
  // the door.
  auto tick = [&] {
    tooltip::ShowHideTooltipString(desktop->Library(), *desktop->Library().State().ToolTipForm,
                                   "second floor", tooltip::kPointerOffsetX, 0);
  };

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&Canvas(), &leave);
  EXPECT_FALSE(tooltip->isVisible());
  tick();
  EXPECT_FALSE(tooltip->isVisible());

  MoveTo("door");
  tick();
  EXPECT_TRUE(tooltip->isVisible());

  // A box in front of the window.
  QMessageBox box(QMessageBox::Information, "front", "in front", QMessageBox::Ok, &Window());
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(WaitUntil([&] { return !tooltip->isVisible(); }));
  tick();
  EXPECT_FALSE(tooltip->isVisible());
  box.close();
  QApplication::setActiveWindow(&Window());
  MoveTo("door");
  tick();
  EXPECT_TRUE(tooltip->isVisible());
}

TEST_F(Viewer, ARightClickShowsTheObjectMenuWithTheObjectsLinks) {
  Open({plan_path});
  // Set up before the click, which returns only when the menu is closed. The empty name means that
  // the menu is read and then dismissed with Escape.
  MenuDriver driver("");
  ClickOn("door", Qt::RightButton);
  ASSERT_TRUE(driver.Answered());

  std::vector<std::string> shown;
  // Each entry becomes one string, such as "menuItem31 manual" or "menuItem9 ---", so that a
  // mismatch prints the whole menu at once.
  for (const auto& entry : driver.entries) {
    shown.push_back(entry.name + (entry.separator ? " ---" : " " + entry.text) +
                    (entry.enabled ? "" : " (greyed)"));
  }
  // The links are numbered from 30 in their stored order and come before the fixed entries, with
  // separator 9 between the two groups.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"menuItem30 second floor", "menuItem31 manual",
                                      "menuItem9 ---", "menuItem10 " + Text(46040),
                                      "menuItem11 " + Text(46041), "menuItem12 " + Text(46042),
                                      "menuItem19 ---", "menuItem20 " + Text(46049)}));
  // Dismissed: the command goes on.
  EXPECT_TRUE(Host().CommandRunning());
}

TEST_F(Viewer, AnObjectWithoutLinksOffersOnlyToAddOne) {
  Open({plan_path});
  MenuDriver driver("");
  ClickOn("plain", Qt::RightButton);
  ASSERT_TRUE(driver.Answered());
  std::vector<std::string> shown;
  for (const auto& entry : driver.entries) {
    shown.push_back(entry.name + (entry.enabled ? "" : " (greyed)"));
  }
  // Without links, the 30s and separator 9 are both gone. Entries 11 and 12 stay in their places
  // but are greyed; 19 is the separator before the last entry.
  EXPECT_EQ(shown, (std::vector<std::string>{"menuItem10", "menuItem11 (greyed)",
                                             "menuItem12 (greyed)", "menuItem19", "menuItem20"}));
}

TEST_F(Viewer, ExitInTheMenuEndsTheCommand) {
  Open({plan_path});
  MenuDriver driver("menuItem20");
  // (200, 200) lies outside the frame, which ends at 140 by 60, so the menu is opened over empty
  // space.
  Click(Canvas(), Qt::RightButton, 200, 200);
  ASSERT_TRUE(driver.Answered());
  EXPECT_FALSE(Host().CommandRunning());
  EXPECT_EQ(Window().StatusLine()->text(), "");
  // The two actions swap: the command can be started again and there is nothing left to end.
  EXPECT_TRUE(Action("actionHyperlinks")->isEnabled());
  EXPECT_FALSE(Action("actionEndCommand")->isEnabled());
  // The viewer's own pointer is back.
  EXPECT_NE(Canvas().cursor().shape(), Qt::BitmapCursor);
}

TEST_F(Viewer, FollowingADrawingLinkOpensTheOtherDrawingAtItsSheet) {
  Open({plan_path});
  // A left click takes the link marked "<DEFAULT>", without a menu.
  ClickOn("door", Qt::LeftButton);

  QTabWidget* documents = Window().Documents();
  ASSERT_EQ(documents->count(), 2);
  desktop::DocumentPage* page = Window().CurrentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->FullName(), second_path);
  EXPECT_EQ(documents->tabText(documents->currentIndex()), "second.tsq");
  // Index 1 is "Upper". The host's active sheet is checked as well, since the tab and the host's
  // own state could disagree.
  EXPECT_EQ(page->SheetTabs()->currentIndex(), 1);
  EXPECT_EQ(page->SheetTabs()->tabText(1), "Upper");
  EXPECT_EQ(Host().ActiveDocument()->ActiveSheet()->Name(), "Upper");
  // Following a link ends the command, so its action is offered again.
  EXPECT_FALSE(Host().CommandRunning());
  EXPECT_TRUE(Action("actionHyperlinks")->isEnabled());
}

TEST_F(Viewer, FollowingALinkIntoTheOpenDrawingActivatesItsSheet) {
  Open({plan_path});
  ClickOn("stair", Qt::LeftButton);
  // The target is the drawing already open, so no second tab may appear; only the sheet changes.
  ASSERT_EQ(Window().Documents()->count(), 1);
  EXPECT_EQ(Window().CurrentPage()->SheetTabs()->currentIndex(), 1);
  EXPECT_EQ(Window().CurrentPage()->SheetTabs()->tabText(1), "Details");
  EXPECT_FALSE(Host().CommandRunning());
}

TEST_F(Viewer, AWebLinkFromTheMenuStartsTheWebProgramWithTheLink) {
  Open({plan_path});
  // The door's second link, which a plain left click would not follow.
  MenuDriver driver("menuItem31");
  ClickOn("door", Qt::RightButton);
  ASSERT_TRUE(driver.Answered());
  // The whole list is compared, so a second start would fail as well. The link is passed unchanged
  // as the program's single argument.
  EXPECT_EQ(launcher.Started(), (std::vector<platform::scripted::StartedProgram>{
                                    {"webprog", {"http://www.example.com/manual"}}}));
}

TEST_F(Viewer, EscapeEndsTheCommandAndCtrlKStartsItAgain) {
  Open({plan_path});
  // Both steps matter for the keys: the shortcut Ctrl+K is tied to the active window, and Escape
  // goes to the canvas.
  QApplication::setActiveWindow(&Window());
  Canvas().setFocus();
  QTest::keyClick(&Canvas(), Qt::Key_Escape);
  EXPECT_FALSE(Host().CommandRunning());
  EXPECT_EQ(Window().StatusLine()->text(), "");
  // Pointer moves reach no command now.
  MoveTo("door");
  // With the command ended, the same move over the door that would bring up prompt 46013 leaves
  // the line empty.
  EXPECT_EQ(Window().StatusLine()->text(), "");

  QTest::keyClick(&Canvas(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(Host().CommandRunning());
  EXPECT_EQ(Window().StatusLine()->text().toStdString(), Prompt(46010));
  // The tool bar holds the same action.
  auto* tools = Window().findChild<QToolBar*>("commandToolBar");
  ASSERT_NE(tools, nullptr);
  // The very same action object must be in the tool bar, so enabling or disabling it affects both
  // places.
  EXPECT_TRUE(tools->actions().contains(Action("actionHyperlinks")));
}

TEST_F(Viewer, AClickOnEmptySpaceMarksTheLinkedObjects) {
  Open({plan_path});
  Click(Canvas(), Qt::LeftButton, 200, 200);
  // The marks are kept by the address of the object's model, so each host object is first traced
  // back to its model.
  const model::ObjectModel* door = Host().ModelOf(Host().FindObject("door"));
  const model::ObjectModel* stair = Host().ModelOf(Host().FindObject("stair"));
  const model::ObjectModel* plain = Host().ModelOf(Host().FindObject("plain"));
  EXPECT_EQ(Canvas().Marks().count(door), 1u);
  EXPECT_EQ(Canvas().Marks().count(stair), 1u);
  // "plain" has no links and must stay unmarked, which shows that the click does not mark
  // everything.
  EXPECT_EQ(Canvas().Marks().count(plain), 0u);

  // The marks go with the command.
  QTest::keyClick(&Canvas(), Qt::Key_Escape);
  EXPECT_TRUE(Canvas().Marks().empty());
}

TEST_F(Viewer, ConvertedLinksMarkTheTabAndSavingWritesThemAndClearsTheMark) {
  // A link set in the old layout, which the command converts when it starts.
  model::Drawing old = ReadTsqFile(plan_path);
  // Index 2 is "plain", the object that SetUp left without links, so a new set found on it can
  // only come from the conversion.
  model::ObjectModel& plain = *old.sheets[0]->objects[2];
  model::AddAttribute(model::AddAttributeSet(plain, "Hyperlinks"), "1", 8,
                      host::Variant(std::string("http://www.example.com/old")));
  // Written over the fixture's file before Open, because the conversion takes place as the command
  // starts.
  WriteTsqFile(old, plan_path);

  Open({plan_path});
  QTabWidget* documents = Window().Documents();
  // The star marks unsaved changes: the conversion has changed the drawing in memory.
  EXPECT_EQ(documents->tabText(0), "plan.tsq*");
  // The search begins at "plain" because the door and the stair, earlier in the file, already have
  // a set of this name. Not finding it there shows that the file is still untouched.
  EXPECT_EQ(ReadFile(plan_path).find("\"_Hyperlinks\"", ReadFile(plan_path).find("\"plain\"")),
            std::string::npos);

  Action("actionSave")->trigger();
  EXPECT_EQ(documents->tabText(0), "plan.tsq");
  const model::Drawing saved = ReadTsqFile(plan_path);
  // Read back from the disk, so this checks what was written and not the drawing in memory.
  EXPECT_NE(saved.sheets[0]->objects[2]->attribute_sets.Find("_Hyperlinks"), nullptr);
}

TEST_F(Viewer, ErrorsReportedToTheErrorReporterAppearAsWarningBoxes) {
  Open({plan_path});
  // Setting the status text now fails with error 70, and the next move over an object sets it.
  Host().Calls().FailMember("Application.SetStatusText", 70, "Permission denied");
  MoveTo("door");
  QMessageBox* box = nullptr;
  // Message boxes do not block in these tests, so MoveTo returns with the box still to be found.
  // The search runs inside the wait, and `box` keeps the match for the checks below.
  ASSERT_TRUE(WaitUntil([&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* candidate = qobject_cast<QMessageBox*>(window);
      if (candidate != nullptr && candidate->objectName() == "errorReport" &&
          candidate->isVisible()) {
        box = candidate;
      }
    }
    return box != nullptr;
  }));
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->text(), "Permission denied");
  EXPECT_TRUE(box->informativeText().contains("Error 70")) << box->informativeText().toStdString();
  // Taken away again so that the viewer is not torn down with the fault still in place.
  Host().Calls().ClearFaults();
}

TEST_F(Viewer, TheWindowCommandFitsTheDrawingAndTheWheelZoomsAboutThePointer) {
  Open({plan_path});
  // Shown for the first time, the drawing was fitted.
  Host().ActiveWindow()->SetZoomFactor(0.25);
  // An exact comparison is sound here, because 0.25 has an exact binary form and the value is only
  // handed on.
  EXPECT_EQ(Canvas().Zoom(), 0.25);
  Action("actionFit")->trigger();
  const double fitted = Host().ActiveZoomFactor();
  EXPECT_EQ(Canvas().Zoom(), fitted);
  // What the canvas shows, the sheet's objects inside the background
  // sheet's frame (0..140 x 0..60), fills it in one direction, but for a
  // margin of 16 pixels on each side, and fits in both.
  const QPointF lower_left = Canvas().ToWidget(0, 0);
  // Drawing y grows upwards and widget y downwards, so the lower left corner has the larger widget
  // y; the checks below follow from that.
  const QPointF upper_right = Canvas().ToWidget(140, 60);
  // Half a pixel less than the margin of 16, to allow for rounding.
  EXPECT_GE(lower_left.x(), 15.5);
  EXPECT_LE(upper_right.x(), Canvas().width() - 15.5);
  EXPECT_GE(upper_right.y(), 15.5);
  EXPECT_LE(lower_left.y(), Canvas().height() - 15.5);
  const double spare_x = Canvas().width() - (upper_right.x() - lower_left.x());
  const double spare_y = Canvas().height() - (lower_left.y() - upper_right.y());
  // The tighter direction leaves just the two margins, 2 x 16 = 32. On a canvas of 800 by 400, for
  // example, the zoom would be the smaller of 768/140 and 368/60, about 5.49: the drawing is then
  // 768 wide and about 329 high, which spares 32 across and about 71 down.
  EXPECT_NEAR(std::min(spare_x, spare_y), 32.0, 1.0);

  // Away from the middle, so that a zoom about the canvas's centre would fail.
  const QPointF pointer(Canvas().width() / 3.0, Canvas().height() / 4.0);
  const QPointF under = Canvas().ToDrawing(pointer);
  // 120 is one notch of an ordinary wheel in Qt's units, and one notch forward is expected to
  // multiply the zoom by 1.25.
  QWheelEvent wheel(pointer, Canvas().mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Canvas(), &wheel);
  EXPECT_DOUBLE_EQ(Host().ActiveZoomFactor(), fitted * 1.25);
  // The drawing point noted before the zoom must still lie under the pointer after it.
  EXPECT_NEAR(Canvas().ToWidget(under.x(), under.y()).x(), pointer.x(), 1e-6);
  EXPECT_NEAR(Canvas().ToWidget(under.x(), under.y()).y(), pointer.y(), 1e-6);
}

TEST_F(Viewer, TheSheetIsDrawnOverItsBackgroundSheetWithoutItsHiddenLayers) {
  Open({plan_path});
  // Half the fitted zoom, so that the whole frame is in view.
  Host().ActiveWindow()->SetZoomFactor(Host().ActiveZoomFactor() / 2);
  const QImage image = Canvas().grab().toImage();
  auto at = [&](double x, double y) {
    // The grabbed image is measured in device pixels and ToWidget in logical ones, so the point is
    // scaled by their ratio before it is read.
    const QPoint point = Canvas().ToWidget(x, y).toPoint() * Canvas().devicePixelRatio();
    return QColor(image.pixel(point));
  };
  const QColor white(Qt::white);
  // The door's outline, the frame's border from the background sheet, and
  // nothing where the hidden object lies.
  EXPECT_NE(at(10, 20), white);
  // The frame's left edge, well above the door, whose top is at 30.
  EXPECT_NE(at(0, 45), white);
  // The hidden object covers 110..130 by 10..30: (120, 20) is its centre and (120, 10) lies on its
  // lower edge, so neither a filling nor an outline may show.
  EXPECT_EQ(at(120, 20), white);
  EXPECT_EQ(at(120, 10), white);
}

TEST_F(Viewer, ClosingTheCommandsDrawingEndsTheCommandAndRemovesItsTab) {
  // The drawing named last becomes the current one, and the command is expected to run on it.
  Open({second_path, plan_path});
  QTabWidget* documents = Window().Documents();
  ASSERT_EQ(documents->count(), 2);
  ASSERT_EQ(Window().CurrentPage()->FullName(), plan_path);
  ASSERT_EQ(documents->tabText(documents->currentIndex()), "plan.tsq");

  // The drawing has no unsaved changes, so no question comes up and nothing has to be armed to
  // answer one.
  Action("actionClose")->trigger();
  ASSERT_EQ(documents->count(), 1);
  EXPECT_EQ(Window().CurrentPage()->FullName(), second_path);
  EXPECT_FALSE(Host().CommandRunning());
  // The closed drawing's page is gone once the loop turns; the rest draws.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(qt_testing::HasContent(Canvas().grab().toImage()));
}

TEST_F(Viewer, ClosingADrawingWithUnsavedChangesAsksFirst) {
  Open({plan_path});
  // Changed through the host and not by the viewer's own input. The empty step driven next goes
  // through the window before the tab is read for its star.
  Host().FindObject("plain")->AttributeSets()->Add("notes");
  Window().Drive([] {});
  QTabWidget* documents = Window().Documents();
  ASSERT_EQ(documents->tabText(0), "plan.tsq*");

  // Armed before the action is triggered, because the question is answered inside trigger(); the
  // results can be checked on the next line.
  qt_testing::AnswerNextBox("saveQuestion", "Cancel");
  Action("actionClose")->trigger();
  // Cancelling must leave everything as it was: the tab stays and the command goes on.
  EXPECT_EQ(documents->count(), 1);
  EXPECT_TRUE(Host().CommandRunning());

  // The first helper has finished with its box, so the second question needs a new one.
  qt_testing::AnswerNextBox("saveQuestion", "Save");
  Action("actionClose")->trigger();
  EXPECT_EQ(documents->count(), 0);
  // The drawing is closed, so its file is the only place left to see that the change was kept.
  EXPECT_NE(ReadTsqFile(plan_path).sheets[0]->objects[2]->attribute_sets.Find("notes"), nullptr);
}

// Screenshots of the sample site plan for a person to look at: the
// tooltip over the house, the house's menu, and the highlighted links.
TEST_F(Viewer, ScreenshotsOfTheSamplePlanShowTheCommandsWindows) {
  Open({std::string(TSQ_SOURCE_DIR) + "/examples/site-plan.tsq"});
  QApplication::setActiveWindow(&Window());
  // Shown for the first time, the whole plan is in view: the frame of its
  // background sheet (0..210 x 0..148) lies inside the canvas.
  const QRectF canvas(QPointF(0, 0), QSizeF(Canvas().size()));
  // Two opposite corners are enough: when both lie inside the canvas, so does the whole frame
  // between them.
  for (const QPointF corner : {Canvas().ToWidget(0, 0), Canvas().ToWidget(210, 148)}) {
    EXPECT_TRUE(canvas.contains(corner))
        << corner.x() << ", " << corner.y() << " outside " << Canvas().width() << " x "
        << Canvas().height();
  }
  std::vector<std::string> written;
  auto shoot = [&](const std::string& name) {
    // The whole screen is painted and not just the viewer, because tooltips, menus and dialogs are
    // windows of their own.
    const QImage screen = qt_testing::ScreenImage();
    written.push_back(qt_testing::SaveScreenshot(screen, name));
    EXPECT_TRUE(qt_testing::HasContent(screen)) << written.back();
  };

  MoveTo("house");
  ASSERT_TRUE(WaitUntil([&] { return ToolTip() != nullptr && ToolTip()->isVisible(); }));
  shoot("viewer-tooltip");

  // The inspecting function runs while the menu is up, inside the ClickOn below; afterwards the
  // menu is gone and could not be photographed.
  MenuDriver driver("", [&](QMenu& menu) {
    EXPECT_TRUE(qt_testing::HasContent(menu.grab().toImage()));
    shoot("viewer-object-menu");
  });
  ClickOn("house", Qt::RightButton);
  ASSERT_TRUE(driver.Answered());

  // The click after a dismissed menu only restores the prompt; the next one
  // on empty space marks the linked objects.
  Click(Canvas(), Qt::LeftButton, 190, 130);
  Click(Canvas(), Qt::LeftButton, 190, 130);
  ASSERT_FALSE(Canvas().Marks().empty());
  shoot("viewer-highlights");

  // The link editor's panels: adding a link to the shed, the sheet picker
  // for a link into this drawing, and the list of the house's links to
  // remove. Each is laid out as the model says, with the worded texts.
  auto shoot_dialog = [&](QDialog& dialog, const std::string& name) {
    // The dialog is checked alone first: the full picture would have content from the viewer
    // behind it even if the dialog were blank.
    EXPECT_TRUE(qt_testing::HasContent(dialog.grab().toImage())) << name;
    shoot(name);
  };
  {
    // Two drivers work in turn within one click: the menu driver chooses the entry, that opens the
    // dialog, and this driver then runs its steps. Both must exist before ClickOn, which returns
    // after the dialog has closed.
    qt_testing::DialogDriver dialog([&](QDialog& shown) {
      // Typed into whatever has the focus, so this relies on the dialog opening with the address
      // field focused and on Tab leading to the field for the name.
      QTest::keyClicks(QApplication::focusWidget(), "www.example.com/shed");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClicks(QApplication::focusWidget(), "shed plans");
      shoot_dialog(shown, "dialog-add-link");
      auto* target = shown.findChild<QLineEdit*>("txtHyperlink");
      target->setFocus();
      // Selected so that the typing replaces the first address. The new one names the open drawing
      // itself, which makes the add button lead on to the sheet picker.
      target->selectAll();
      QTest::keyClicks(target, QString::fromStdString("file://" + std::string(TSQ_SOURCE_DIR) +
                                                      "/examples/site-plan.tsq"));
      QTest::mouseClick(shown.findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
      // The list of the drawing's sheets dropped down.
      auto* sheets = shown.findChild<QComboBox*>("cboSheets");
      // A failure here leaves only these steps; DialogDriver then closes the dialog with Escape
      // and the test goes on.
      ASSERT_NE(sheets, nullptr);
      EXPECT_EQ(sheets->count(), 3);
      // Dropped down for the picture only, and folded away again before the cancel button is
      // pressed.
      sheets->showPopup();
      shoot_dialog(shown, "dialog-sheet-picker");
      sheets->hidePopup();
      // Cancelled, so that the shed gets no link from this.
      QTest::mouseClick(shown.findChild<QPushButton*>("cmdCancel_1"), Qt::LeftButton);
    });
    MenuDriver menu("menuItem10");
    ClickOn("shed", Qt::RightButton);
    // Catches the case where the menu was answered but no dialog followed, in which the steps and
    // their checks would have been skipped silently.
    ASSERT_TRUE(dialog.Ran());
  }
  {
    qt_testing::DialogDriver dialog([&](QDialog& shown) {
      shoot_dialog(shown, "dialog-remove-links");
      // Closed without removing a link; the driver finds the dialog hidden and sends no second
      // Escape.
      QTest::keyClick(&shown, Qt::Key_Escape);
    });
    MenuDriver menu("menuItem12");
    ClickOn("house", Qt::RightButton);
    ASSERT_TRUE(dialog.Ran());
  }
  // Printed at the end so that a person can find the pictures; the paths are in the order they
  // were taken.
  for (const std::string& path : written) std::cout << "screenshot: " << path << "\n";
}

}  // namespace
