// SPDX-License-Identifier: Apache-2.0
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "services/resource_file.h"

namespace qt_testing {

std::string Text(std::int32_t id) {
  // Loaded on the first call and kept for the whole program, a failed load included. A missing
  // file and an unknown id both give an empty text.
  static const auto library = platform::services::ResourceFileLoader().Load(
      std::string(TSQ_BINARY_DIR) + "/tsqHyperLinks_en.txt");
  return library ? library->String(id).value_or("") : "";
}

void AddLink(substitute::model::ObjectModel& object, const std::string& name,
             const std::string& target) {
  namespace model = substitute::model;
  model::AttributeSetModel* set = object.attribute_sets.Find("_Hyperlinks");
  // Find gives null when the object has no such set; the new set is then used through the same
  // pointer.
  if (set == nullptr) set = &model::AddAttributeSet(object, "_Hyperlinks");
  model::AddAttribute(*set, name, 8, host::Variant(target));
}

desktop::DesktopOptions TestOptions(std::vector<std::string> drawings,
                                    const std::string& settings_file,
                                    platform::Processes& processes) {
  desktop::DesktopOptions options;
  options.drawings = std::move(drawings);
  options.host.language = "en";
  options.host.print_reports = false;
  options.module_folder = TSQ_BINARY_DIR;
  options.web_program = "webprog";
  // Only the address is stored, so the caller's object has to outlive whatever runs on these
  // options.
  options.processes = &processes;
  options.viewer.blocking_messages = false;
  options.viewer.settings_file = settings_file;
  return options;
}

bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so one that already holds returns without running
  // any events, and one that came true in the last round still counts after the time is up.
  while (!done()) {
    if (clock.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents returns at once when nothing is pending; this pause keeps the loop from
    // spinning.
    QTest::qWait(5);
  }
  return true;
}

void MovePointer(desktop::SheetCanvas& canvas, double x, double y) {
  const QPointF local = canvas.ToWidget(x, y);
  const QPointF global = canvas.mapToGlobal(local);
  // Moves the real cursor too, so that code asking QCursor for the position agrees with the event
  // below.
  QCursor::setPos(global.toPoint());
  QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers directly, so the canvas has handled the move on return and the event can
  // live on the stack.
  QApplication::sendEvent(&canvas, &move);
}

void Click(desktop::SheetCanvas& canvas, Qt::MouseButton button, double x, double y) {
  MovePointer(canvas, x, y);
  // The position is worked out again after the move, so a view that the move shifted is taken into
  // account, and is rounded to whole pixels.
  QTest::mouseClick(&canvas, button, Qt::NoModifier, canvas.ToWidget(x, y).toPoint());
}

MenuDriver::MenuDriver(std::string choose, std::function<void(QMenu&)> inspect)
    : choose_(std::move(choose)), inspect_(std::move(inspect)), timer_(new QTimer) {
  // An open menu runs its own event loop, in which this timer still fires; that lets the driver
  // act while the test is blocked in the call that opened the menu. Create the driver before that
  // call.
  QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  timer_->start(10);
}

// The timer has no parent, so it is deleted here. That also ends its connection, and Poll cannot
// run on a destroyed driver.
MenuDriver::~MenuDriver() { delete timer_; }

void MenuDriver::Poll() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr || !menu->isVisible() || answered_) return;
  // Marked and stopped before anything else, because inspect and the key presses may run events
  // and must not lead back into a second answer.
  answered_ = true;
  timer_->stop();
  for (QAction* action : menu->actions()) {
    // Copied as plain values, so the entries stay readable after the menu is gone.
    entries.push_back({action->objectName().toStdString(), action->text().toStdString(),
                       action->isEnabled(), action->isSeparator()});
  }
  if (inspect_) inspect_(*menu);
  QAction* chosen = nullptr;
  for (QAction* action : menu->actions()) {
    // Separators may have an empty object name, so an empty choice is ruled out explicitly instead
    // of matching one of them.
    if (!choose_.empty() && action->objectName().toStdString() == choose_) chosen = action;
  }
  if (chosen != nullptr) {
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
  } else {
    // Also reached when no action has the wanted name: the menu closes and the test goes on, with
    // Answered() still true.
    QTest::keyClick(menu, Qt::Key_Escape);
  }
}

DialogDriver::DialogDriver(std::function<void(QDialog&)> steps, std::string name)
    : steps_(std::move(steps)), name_(std::move(name)), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  timer_->start(10);
}

DialogDriver::~DialogDriver() { delete timer_; }

void DialogDriver::Poll() {
  QDialog* dialog = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The name alone is not enough: a dialog shown without application modality is passed over,
    // and polling goes on.
    if (window->objectName() == QString::fromStdString(name_) && window->isVisible() &&
        window->windowModality() == Qt::ApplicationModal) {
      dialog = qobject_cast<QDialog*>(window);
    }
  }
  if (dialog == nullptr || ran_) return;
  ran_ = true;
  timer_->stop();
  QApplication::setActiveWindow(dialog);
  // Activation arrives through the event loop, and keyboard focus depends on it. After a second
  // the steps run even if it has not come.
  WaitUntil([&] { return dialog->isActiveWindow(); }, 1000);
  steps_(*dialog);
  // The steps may close the dialog but not delete it, as it is still used here.
  if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
}

void AnswerNextBox(const QString& name, const QString& button) {
  // Owned by the application, so that a timer whose deletion is still
  // pending when the last test ends goes with it.
  auto* timer = new QTimer(QCoreApplication::instance());
  // Captured by value, since this function returns long before the box appears. The timer polls
  // until a box of that name comes up, so call this only when one is expected.
  QObject::connect(timer, &QTimer::timeout, [timer, name, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->objectName() != name || !box->isVisible()) return;
    // Stopped before the click, which may open another box whose event loop would fire the timer
    // again. Deletion is deferred because the timer is still emitting its signal.
    timer->stop();
    timer->deleteLater();
    for (QAbstractButton* candidate : box->buttons()) {
      // Button texts may carry a shortcut mark: "&Yes" is compared as "Yes".
      if (candidate->text().remove('&') == button) {
        candidate->click();
        return;
      }
    }
    // No button matched, so the box is dismissed to release the caller waiting on it.
    box->reject();
  });
  timer->start(10);
}

FileDialogDriver::FileDialogDriver(std::string path,
                                   std::function<void(QFileDialog&)> inspect)
    : path_(std::move(path)), inspect_(std::move(inspect)), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
  timer_->start(10);
}

FileDialogDriver::~FileDialogDriver() { delete timer_; }

void FileDialogDriver::Poll() {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || dialog->objectName() != "openFileDialog" || !dialog->isVisible() ||
      answered_) {
    return;
  }
  answered_ = true;
  timer_->stop();
  if (inspect_) inspect_(*dialog);
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  if (name == nullptr) {
    ADD_FAILURE() << "the file dialog has no file-name field";
    // Rejecting lets the blocked caller return, so the test fails instead of hanging.
    dialog->reject();
    return;
  }
  name->setFocus();
  name->setText(QString::fromStdString(path_));
  // Queued, so the dialog accepts after this handler has returned. QFileDialog declares accept as
  // protected, hence the call by name.
  QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

ModalWatchdog::ModalWatchdog(int seconds) : timer_(new QTimer) {
  // One shot per look: CloseEverythingModal starts the timer again itself, so two looks never
  // overlap.
  timer_->setSingleShot(true);
  QObject::connect(timer_, &QTimer::timeout, [this] { CloseEverythingModal(); });
  timer_->start(seconds * 1000);
}

ModalWatchdog::~ModalWatchdog() { delete timer_; }

void ModalWatchdog::CloseEverythingModal() {
  // Closing one window may show the next (a box behind a dialog), so keep
  // closing until nothing modal is left, then look again a moment later.
  QStringList closed;
  // The limit ends the loop even when a window refuses to close or keeps coming back.
  for (int round = 0; round < 50; ++round) {
    // A popup comes first because it lies over the modal window and holds the input.
    QWidget* window = QApplication::activePopupWidget();
    if (window == nullptr) window = QApplication::activeModalWidget();
    if (window == nullptr) break;
    closed << (window->objectName().isEmpty() ? QString(window->metaObject()->className())
                                              : window->objectName());
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      dialog->reject();
    } else {
      window->close();
    }
    // Lets the close take effect and the next window appear before the next round looks.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (closed.isEmpty()) {
    // Nothing was open, so a test that is merely slow does not fail; it is looked at again every
    // 100 ms.
    timer_->start(100);
    return;
  }
  fired_ = true;
  ADD_FAILURE() << "still up when the test's time ran out, closed: "
                << closed.join(", ").toStdString();
  timer_->start(100);
}

QImage ScreenImage() {
  // Each visible top-level window painted at its place, ordinary windows
  // first, then dialogs, then tooltips, then popup menus, as they stack on
  // a desktop.
  QScreen* screen = QGuiApplication::primaryScreen();
  QImage image(screen->geometry().size(), QImage::Format_ARGB32);
  image.fill(QColor(0x40, 0x40, 0x40));
  QPainter painter(&image);
  // The level decides the painting order: a higher one is painted later and covers the lower ones.
  // Windows of the same level follow the order of Qt's list.
  auto layer = [](const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup) return 3;
    if (type == Qt::ToolTip) return 2;
    if (type == Qt::Dialog) return 1;
    return 0;
  };
  for (int level = 0; level <= 3; ++level) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && layer(window) == level) {
        // Both the geometry and the grabbed picture leave out the window frame, so they fit each
        // other.
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
      }
    }
  }
  return image;
}

std::string SaveScreenshot(const QImage& image, const std::string& name) {
  const QString folder = TSQ_SCREENSHOT_DIR;
  // Creates missing parent folders too and does nothing when the folder exists.
  QDir().mkpath(folder);
  const QString path = folder + "/" + QString::fromStdString(name) + ".png";
  image.save(path, "PNG");
  return path.toStdString();
}

bool HasContent(const QImage& image) {
  // A null image has no pixel to compare with, so it counts as empty.
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // One pixel unlike the top left one is enough; an image of a single colour is read to its
      // end.
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

}  // namespace qt_testing
