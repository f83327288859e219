// SPDX-License-Identifier: Apache-2.0
// What the viewer does with files and the view: Save As goes on under the
// new name, the status line tells of a save, the empty window says how to
// open a drawing and takes drawings dropped on it, and scroll bars show
// while part of the drawing is out of view.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "viewer_fixture.h"

namespace {

using namespace viewer_testing;

TEST_F(Viewer, SaveAsGoesOnUnderTheNewNameAndLeavesTheOldFileAsItWas) {
  Open({plan_path});
  const std::string before = ReadFile(plan_path);
  // A change, so that the copy differs from the old file.
  Window().Drive([&] { Host().FindObject("plain")->AttributeSets()->Add("notes"); });
  const std::string copy = folder.PathOf("copy.tsq");
  ASSERT_TRUE(Window().SaveActiveAs(copy));

  EXPECT_EQ(ReadFile(plan_path), before);
  EXPECT_NE(ReadTsqFile(copy).sheets[0]->objects[2]->attribute_sets.Find("notes"), nullptr);
  ASSERT_EQ(Window().Documents()->count(), 1);
  EXPECT_EQ(Window().Documents()->tabText(0), "copy.tsq");
  EXPECT_EQ(Window().CurrentPage()->FullName(), copy);
  EXPECT_FALSE(Host().IsModified(Host().ActiveDocument()));
  // The command ran on the drawing and goes on with it.
  EXPECT_TRUE(Host().CommandRunning());
  EXPECT_EQ(Window().statusBar()->currentMessage(), "Saved as copy.tsq");
}

TEST_F(Viewer, SaveAsOverADrawingOpenInAnotherTabIsRefused) {
  Open({second_path, plan_path});
  qt_testing::AnswerNextBox("problemBox", "OK");
  EXPECT_FALSE(Window().SaveActiveAs(second_path));
  EXPECT_EQ(Window().Documents()->count(), 2);
  EXPECT_EQ(Window().CurrentPage()->FullName(), plan_path);
}

TEST_F(Viewer, TheStatusLineTellsOfASave) {
  Open({plan_path});
  Window().findChild<QAction*>("actionSave")->trigger();
  EXPECT_EQ(Window().statusBar()->currentMessage(), "Saved plan.tsq");
}

TEST_F(Viewer, TheEmptyWindowSaysHowToOpenADrawingAndOpensOneDroppedOnIt) {
  desktop = std::make_unique<desktop::Desktop>(
      qt_testing::TestOptions({}, folder.PathOf("viewer.ini"), launcher));
  desktop->Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  ASSERT_TRUE(Window().EmptyHint()->isVisible());
  EXPECT_TRUE(Window().EmptyHint()->text().contains("File > Open"));

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(plan_path))});
  const QPoint at = Window().rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Window(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Window(), &drop);
  ASSERT_TRUE(WaitUntil([&] { return Window().Documents()->count() == 1; }));
  EXPECT_EQ(Window().CurrentPage()->FullName(), plan_path);
  EXPECT_FALSE(Window().EmptyHint()->isVisible());

  // What is not a local file is not taken.
  QMimeData web;
  web.setUrls({QUrl("http://www.example.com/plan.tsq")});
  QDragEnterEvent refused(at, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
  refused.setAccepted(false);
  QApplication::sendEvent(&Window(), &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(Viewer, ScrollBarsShowWhileTheDrawingIsPartlyOutOfViewAndMoveIt) {
  Open({plan_path});
  desktop::DocumentPage& page = *Window().CurrentPage();
  QScrollBar& across = *page.HorizontalScroll();
  QScrollBar& down = *page.VerticalScroll();
  // Fitted: all of it in view.
  EXPECT_FALSE(across.isVisible());
  EXPECT_FALSE(down.isVisible());

  for (int i = 0; i < 3; ++i) Window().findChild<QAction*>("actionZoomIn")->trigger();
  ASSERT_TRUE(across.isVisible());
  ASSERT_TRUE(down.isVisible());
  EXPECT_GT(across.maximum(), 0);

  const QPointF centre = Canvas().Centre();
  across.setValue(across.maximum());
  EXPECT_GT(Canvas().Centre().x(), centre.x());  // to the right end of the drawing
  down.setValue(down.maximum());
  EXPECT_LT(Canvas().Centre().y(), centre.y());  // to its bottom: drawing units grow upwards
  // At the right end the drawing's right edge is in view, and the pointer
  // still meets the objects there.
  const QRectF extents = Canvas().DrawingExtents();
  EXPECT_LE(Canvas().ToWidget(extents.right(), extents.top()).x(), Canvas().width());

  Window().findChild<QAction*>("actionFit")->trigger();
  EXPECT_FALSE(across.isVisible());
  EXPECT_FALSE(down.isVisible());
}

}  // namespace
