// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the Qt tests share: waiting for the event loop, pointer input in
// drawing units, driving popup menus and modal boxes, and screenshots.
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "substitute/model.h"
#include "ui/qt/desktop.h"
#include "ui/qt/sheet_canvas.h"

namespace qt_testing {

// The English text of `id`, as the command reads it from the build's
// resource file.
std::string Text(std::int32_t id);

// Appends a link to the object's link set, making the set when it has none.
void AddLink(substitute::model::ObjectModel& object, const std::string& name,
             const std::string& target);

// A viewer under test on `drawings`: English texts, reports kept off the
// console, message boxes that do not block, web links recorded by
// `processes`, its recent-files list in `settings_file`.
desktop::DesktopOptions TestOptions(std::vector<std::string> drawings,
                                    const std::string& settings_file,
                                    platform::Processes& processes);

// Runs the event loop until `done` holds or `timeout_ms` passed; returns
// whether it holds. Waits for events, so its time is no measurement.
bool WaitUntil(const std::function<bool()>& done, int timeout_ms = 5000);

// Moves the pointer over `canvas` to the drawing position (x, y), as the
// window system reports a move.
void MovePointer(desktop::SheetCanvas& canvas, double x, double y);
// Presses and releases `button` there.
void Click(desktop::SheetCanvas& canvas, Qt::MouseButton button, double x, double y);

// One action of a popup menu as the user sees it.
struct MenuEntry {
  std::string name;  // the action's object name
  std::string text;  // empty for a separator
  bool enabled = true;
  bool separator = false;
};

// Answers the next popup menu once it is up: `inspect` sees it first (to
// read it or take a screenshot), then the action named `choose` is chosen
// with the keyboard, or the menu is dismissed with Escape when `choose` is
// empty. What the menu held is kept in `entries`.
class MenuDriver {
 public:
  MenuDriver(std::string choose, std::function<void(QMenu&)> inspect = {});
  ~MenuDriver();
  // Whether a menu was answered.
  bool Answered() const { return answered_; }
  std::vector<MenuEntry> entries;

 private:
  void Poll();
  std::string choose_;
  std::function<void(QMenu&)> inspect_;
  bool answered_ = false;
  class QTimer* timer_;
};

// Runs `steps` on the modal dialog named `name` (the link editor unless
// said otherwise) once it is up and modal,
// made the active window; a dialog the steps leave open is dismissed with
// Escape, so that a failed step cannot hang the test.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(QDialog&)> steps, std::string name = "frmEditURL");
  ~DialogDriver();
  bool Ran() const { return ran_; }

 private:
  void Poll();
  std::function<void(QDialog&)> steps_;
  std::string name_;
  class QTimer* timer_;
  bool ran_ = false;
};

// Presses the button with text `button` of the next modal box named
// `name` once it is up.
void AnswerNextBox(const QString& name, const QString& button);

// Answers the next open-file dialog ("openFileDialog") once it is up, as a
// person picks a file by name: `inspect` reads the dialog first, then `path`
// is typed into its file-name field and the dialog is accepted. Typing is
// what the dialog itself reads on accepting; selecting a file from outside
// is lost when the field already has the focus.
class FileDialogDriver {
 public:
  FileDialogDriver(std::string path, std::function<void(QFileDialog&)> inspect = {});
  ~FileDialogDriver();
  bool Answered() const { return answered_; }

 private:
  void Poll();
  std::string path_;
  std::function<void(QFileDialog&)> inspect_;
  bool answered_ = false;
  class QTimer* timer_;
};

// Fails the running test and closes every modal window and popup menu when
// one is still up `seconds` after the test started, so that a dialog nobody
// answers ends the test instead of hanging the suite. The Qt tests' main
// arms one for every test.
class ModalWatchdog {
 public:
  explicit ModalWatchdog(int seconds);
  ~ModalWatchdog();
  // Whether it had to close anything.
  bool Fired() const { return fired_; }

 private:
  void CloseEverythingModal();
  bool fired_ = false;
  class QTimer* timer_;
};

// The whole screen: every visible top-level window at its place, popup
// menus over tooltips over dialogs over ordinary windows.
QImage ScreenImage();
// Writes `image` as NAME.png into the build's screenshot folder; returns
// the path.
std::string SaveScreenshot(const QImage& image, const std::string& name);
// Whether the image has more than one colour.
bool HasContent(const QImage& image);

}  // namespace qt_testing
