// SPDX-License-Identifier: Apache-2.0
#pragma once
// The viewer with the hyperlink command on a small plan of its own: a
// door with a drawing link and a web link, a stair linked into the plan's
// own sheet "Details", a plain object, one on a hidden layer, and a second
// drawing with two levels; helpers to point and click at objects by id.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted/scripted_processes.h"
#include "qt_test_support.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"
#include "ui/qt/desktop.h"

namespace viewer_testing {

using namespace substitute;
using desktop::SheetCanvas;
using qt_testing::AddLink;
using qt_testing::Click;
using qt_testing::MenuDriver;
using qt_testing::MovePointer;
using qt_testing::Text;
using qt_testing::WaitUntil;

// The text a test expects in the status line: text `id` with text 46009 appended, both looked up
// by number so that the tests repeat no wording.
inline std::string Prompt(std::int32_t id) { return Text(id) + Text(46009); }

// Converted to ARGB32 because QImage compares unequal across differing formats; tests convert the
// canvas cursor's image the same way before comparing.
inline QImage CursorImage(const std::string& file) {
  return QPixmap(QString::fromStdString(std::string(TSQ_BINARY_DIR) + "/cursors/" + file))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

// A file that cannot be opened gives an empty string, not a failure.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A drawing link with its sheet entry.
inline void AddDrawingLink(model::ObjectModel& object, const std::string& name,
                           const std::string& path, const std::string& sheet) {
  const std::string target = "file://" + path;
  AddLink(object, name, target);
  model::AttributeSetModel* entries = object.attribute_sets.Find("_TSQTarget");
  if (entries == nullptr) entries = &model::AddAttributeSet(object, "_TSQTarget");
  model::AddAttribute(*entries, target, 8, host::Variant(target + "!" + sheet));
}

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both paths are settled before the plan is built, since its links embed them; the second
    // drawing itself is written last.
    plan_path = folder.PathOf("plan.tsq");
    second_path = folder.PathOf("second.tsq");

    model::Drawing plan;
    model::SheetModel& sheet = model::AddSheet(plan, "Plan");
    model::AddLayer(sheet, "0");
    model::AddLayer(sheet, "Hidden", false);
    model::ObjectModel& door =
        model::AddObject(sheet, "door", model::Shape::kRect, {10, 10, 30, 20}, "0");
    AddDrawingLink(door, "second floor<DEFAULT>", second_path, "Upper");
    AddLink(door, "manual", "http://www.example.com/manual");
    model::ObjectModel& stair =
        model::AddObject(sheet, "stair", model::Shape::kEllipse, {50, 10, 20, 20}, "0");
    AddDrawingLink(stair, "details<DEFAULT>", plan_path, "Details");
    // The third object on the sheet: tests read it back from the file as objects[2], so a new
    // object belongs after it.
    model::AddObject(sheet, "plain", model::Shape::kRect, {80, 10, 20, 20}, "0");
    model::AddObject(sheet, "ghost", model::Shape::kRect, {110, 10, 20, 20}, "Hidden");
    model::SheetModel& details = model::AddSheet(plan, "Details");
    model::AddLayer(details, "0");
    model::AddObject(details, "bolt", model::Shape::kEllipse, {0, 0, 10, 10}, "0");
    // The background sheet's border, 0..140 by 0..60, encloses the plan's objects, and the fit
    // test measures the view against these numbers.
    model::SheetModel& frame = model::AddSheet(plan, "Frame", true);
    model::AddLayer(frame, "0");
    model::AddObject(frame, "border", model::Shape::kRect, {0, 0, 140, 60}, "0");
    WriteTsqFile(plan, plan_path);

    model::Drawing second;
    // "Upper" comes second because the door's link is expected to land on tab index 1.
    for (const char* name : {"Lower", "Upper"}) {
      model::SheetModel& level = model::AddSheet(second, name);
      model::AddLayer(level, "0");
      model::AddObject(level, std::string("room-") + name, model::Shape::kRect, {0, 0, 40, 30},
                       "0");
    }
    WriteTsqFile(second, second_path);
  }

  void TearDown() override {
    desktop.reset();
    // Boxes opened without waiting close with the test.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMessageBox*>(window) != nullptr) window->close();
    }
    // Without a running event loop, deleteLater leaves objects alive; this deletes them now, so
    // that no window lingers for the next test's search of the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens the viewer on `drawings` with the command started.
  void Open(std::vector<std::string> drawings) {
    desktop = std::make_unique<desktop::Desktop>(
        qt_testing::TestOptions(std::move(drawings), folder.PathOf("viewer.ini"), launcher));
    desktop->Start();
    // A failed ASSERT here returns from Open only; the calling test still runs on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    ASSERT_TRUE(Host().CommandRunning());
  }

  desktop::ViewerWindow& Window() { return desktop->Window(); }
  substitute::Host& Host() { return desktop->Host(); }
  // Looked up on each call: once a link has opened another drawing, this is the new page's canvas.
  SheetCanvas& Canvas() { return *Window().CurrentPage()->Canvas(); }
  std::pair<double, double> CentreOf(const std::string& id) {
    return Host().CentreOf(Host().FindObject(id));
  }
  void MoveTo(const std::string& id) {
    auto [x, y] = CentreOf(id);
    MovePointer(Canvas(), x, y);
  }
  // A right click brings up the command's menu, so tests set up a MenuDriver before calling this.
  void ClickOn(const std::string& id, Qt::MouseButton button) {
    auto [x, y] = CentreOf(id);
    Click(Canvas(), button, x, y);
  }
  QAction* Action(const char* name) { return Window().findChild<QAction*>(name); }
  // Null until such a window exists. A hidden one is returned too, so callers check isVisible() as
  // well.
  QWidget* ToolTip() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == "frmToolTip") return window;
    }
    return nullptr;
  }

  testing_support::DrawingFolder folder;
  std::string plan_path;
  std::string second_path;
  platform::scripted::ScriptedProcesses launcher;
  // Null until Open or the test itself sets it; Window, Host and Canvas must not be called before.
  // Declared last, it is destroyed ahead of the launcher and folder it was given.
  std::unique_ptr<desktop::Desktop> desktop;
};

}  // namespace viewer_testing
