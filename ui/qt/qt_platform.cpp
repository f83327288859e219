// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <cmath>
#include <exception>
#include <iostream>
#include <limits>

#include "ui/qt/qt_text.h"

namespace desktop {

namespace {

// Carries out the platform's timer, screen and dialog calls with Qt classes. A timer from
// CreateTimer shares the service's Dispatch, so a timeout runs through whichever dispatch is set
// at that moment, or calls the tick directly when none is. The screen methods turn pixels into
// twips with TwipsPerPixel, and MeasureText scales its result the same way. The dialogs translate
// a request into a QMessageBox or QFileDialog, block in exec and translate the outcome back, with
// QtNameFilters preparing the file filters.
class QtTimer : public platform::Timer {
 public:
  QtTimer(std::function<void()> tick, std::shared_ptr<Dispatch> dispatch)
      : tick_(std::move(tick)), dispatch_(std::move(dispatch)), timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, [this] { Fire(); });
  }

  ~QtTimer() override {
    timer_->stop();
    timer_->disconnect();
    // A tick may end the command whose form owns this timer; the QTimer
    // whose signal is being delivered must outlive that delivery.
    if (ticking_) {
      timer_->deleteLater();
    } else {
      delete timer_;
    }
    // Set while Fire is waiting for the tick to return; the flag it points to is a local of Fire,
    // so it can still be read once this object is gone.
    if (alive_ != nullptr) *alive_ = false;
  }

  void SetInterval(std::int32_t milliseconds) override {
    interval_ = milliseconds;
    Update();
  }
  std::int32_t Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    Update();
  }
  bool Enabled() const override { return enabled_; }

 private:
  // Starting a running QTimer begins a new interval: setting 500 ms when 400 ms of 1000 have
  // passed puts the next tick 500 ms from now. An interval of 0 must not reach start(), as a
  // QTimer would then fire whenever the event loop is idle; it stops the timer while Enabled()
  // stays as set.
  void Update() {
    if (enabled_ && interval_ > 0) {
      timer_->start(interval_);
    } else {
      timer_->stop();
    }
  }

  void Fire() {
    // The tick may destroy this timer: keep what the rest of the call needs.
    bool alive = true;
    alive_ = &alive;
    ticking_ = true;
    const std::function<void()> tick = tick_;
    const std::shared_ptr<Dispatch> dispatch = dispatch_;
    // Captures the local copy of the tick, not this, so the tick's own function object survives
    // the destruction of the timer.
    auto guarded = [&tick] {
      try {
        tick();
      } catch (const std::exception& error) {
        std::cerr << "a timer tick failed: " << error.what() << '\n';
      } catch (...) {
        std::cerr << "a timer tick failed\n";
      }
    };
    if (*dispatch) {
      (*dispatch)(guarded);
    } else {
      guarded();
    }
    // The destructor cleared the flag during the tick, so no member may be touched from here on.
    if (!alive) return;
    ticking_ = false;
    alive_ = nullptr;
  }

  std::function<void()> tick_;
  std::shared_ptr<Dispatch> dispatch_;
  // Has no Qt parent; the destructor frees it, at once or through deleteLater().
  QTimer* timer_;
  std::int32_t interval_ = 0;
  bool enabled_ = false;
  bool ticking_ = false;
  bool* alive_ = nullptr;
};

QScreen* PrimaryScreen() { return QGuiApplication::primaryScreen(); }

// "*.tsq;*.sym" as "*.tsq *.sym", with "*.*" as "*".
QString PatternList(const QString& patterns) {
  QStringList list;
  for (QString pattern : patterns.split(';', Qt::SkipEmptyParts)) {
    pattern = pattern.trimmed();
    if (pattern == "*.*") pattern = "*";
    // SkipEmptyParts drops the gap in "*.a;;*.b"; a part of blanks only becomes empty by trimming
    // and is dropped here.
    if (!pattern.isEmpty()) list << pattern;
  }
  return list.join(' ');
}

}  // namespace

// The new timer is disabled with interval 0, so it ticks only after both have been set.
std::unique_ptr<platform::Timer> QtTimerService::CreateTimer(std::function<void()> tick) {
  return std::make_unique<QtTimer>(std::move(tick), dispatch_);
}

std::int32_t TwipsPerPixel(double dots_per_inch) {
  // The negated comparison also catches NaN, which compares false with everything; isfinite
  // catches infinity.
  if (!(dots_per_inch > 0.0) || !std::isfinite(dots_per_inch)) dots_per_inch = 96.0;
  // An inch has 1440 twips: 96 dpi gives 15, 144 dpi gives 10, and 110 dpi gives 13.09, rounded to
  // 13. The limits below keep the result from 1 to 1440: 4000 dpi would round to 0 and gives 1.
  const double twips = std::round(1440.0 / dots_per_inch);
  if (twips < 1.0) return 1;
  if (twips > 1440.0) return 1440;
  return static_cast<std::int32_t>(twips);
}

platform::PixelPoint QtScreen::PointerPosition() {
  const QPoint point = source_ ? source_() : QCursor::pos();
  return {point.x(), point.y()};
}

std::int32_t QtScreen::TwipsPerPixelX() {
  QScreen* screen = PrimaryScreen();
  return TwipsPerPixel(screen != nullptr ? screen->logicalDotsPerInchX() : 96.0);
}

std::int32_t QtScreen::TwipsPerPixelY() {
  QScreen* screen = PrimaryScreen();
  return TwipsPerPixel(screen != nullptr ? screen->logicalDotsPerInchY() : 96.0);
}

platform::TwipSize QtScreen::MeasureText(const std::string& face, double points,
                                         const std::string& text) {
  if (!(points > 0.0) || !std::isfinite(points)) points = 8.0;
  QFont font = QApplication::font();
  if (!face.empty()) font.setFamily(FromUtf8(face));
  font.setPointSizeF(points);
  QString lines = FromUtf8(text);
  // The pair goes first; replacing "\r" first would turn each "\r\n" into two line ends.
  lines.replace("\r\n", "\n").replace('\r', '\n');
  const QFontMetrics metrics(font);
  // The height of every line, an empty last one included, as a label shows
  // them.
  const QStringList parts = lines.split('\n');
  int width = 0;
  for (const QString& part : parts) width = std::max(width, metrics.horizontalAdvance(part));
  // "a\nb\n" splits into three parts and so counts three line heights. The product is formed in 64
  // bits.
  const qint64 height = static_cast<qint64>(metrics.height()) * parts.size();
  // Multiplies in 64 bits and caps at the largest 32-bit value, so a huge text cannot wrap to a
  // negative size; 100 pixels at 15 twips each give 1500.
  auto twips = [](qint64 pixels, std::int32_t per_pixel) {
    const qint64 value = pixels * per_pixel;
    return static_cast<std::int32_t>(
        std::min<qint64>(value, std::numeric_limits<std::int32_t>::max()));
  };
  return {twips(width, TwipsPerPixelX()), twips(height, TwipsPerPixelY())};
}

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = FromUtf8(filter).split('|');
  if (filter.empty()) return {};
  // Matches one group of parentheses at the very end with the blanks around it: "Drawings (old)
  // (*.tsq)" loses "(*.tsq)" and keeps "(old)".
  static const QRegularExpression kTrailingPatterns(R"(\s*\([^()]*\)\s*$)");
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // An odd number of parts leaves the last description without patterns. It is added before the
    // removal below, so parentheses of its own stay for Qt to read.
    if (i + 1 >= parts.size()) {
      filters << description;
      break;
    }
    const QString patterns = PatternList(parts[i + 1]);
    description.remove(kTrailingPatterns);
    filters << (description.isEmpty() ? patterns : description + " (" + patterns + ")");
  }
  return filters.join(";;");
}

platform::MessageAnswer QtDialogs::MessageBox(const std::string& text, const std::string& title,
                                              platform::MessageButtons buttons,
                                              platform::MessageIcon icon) {
  using platform::MessageAnswer;
  using platform::MessageButtons;
  using platform::MessageIcon;
  QMessageBox::Icon qt_icon = QMessageBox::NoIcon;
  switch (icon) {
    case MessageIcon::None:
      break;
    case MessageIcon::Information:
      qt_icon = QMessageBox::Information;
      break;
    case MessageIcon::Question:
      qt_icon = QMessageBox::Question;
      break;
    case MessageIcon::Warning:
      qt_icon = QMessageBox::Warning;
      break;
    case MessageIcon::Critical:
      qt_icon = QMessageBox::Critical;
      break;
  }
  QMessageBox::StandardButtons qt_buttons = QMessageBox::Ok;
  switch (buttons) {
    case MessageButtons::Ok:
      break;
    case MessageButtons::OkCancel:
      qt_buttons = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case MessageButtons::YesNo:
      qt_buttons = QMessageBox::Yes | QMessageBox::No;
      break;
    case MessageButtons::YesNoCancel:
      qt_buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  // parent_ is a QPointer: once its window is destroyed it yields null, and the box opens without
  // a parent.
  QMessageBox box(qt_icon, FromUtf8(title), FromUtf8(text), qt_buttons, parent_.data());
  box.setObjectName("messageBox");
  if (buttons == MessageButtons::YesNo) box.setEscapeButton(QMessageBox::No);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // A missing clicked button counts as NoButton and reaches the default branch together with
  // Cancel; there the set of buttons decides the answer.
  switch (clicked != nullptr ? box.standardButton(clicked) : QMessageBox::NoButton) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      // Closed from its title bar: the box's way out.
      if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
      if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
      return MessageAnswer::Cancel;
  }
}

std::optional<std::string> QtDialogs::OpenFile(const platform::OpenFileRequest& request) {
  QFileDialog dialog(parent_.data(), FromUtf8(request.title));
  dialog.setObjectName("openFileDialog");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!native_file_dialog_) dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QString filters = QtNameFilters(request.filter);
  // Splits at the separator QtNameFilters joined with; with no filters the dialog keeps its own
  // default.
  if (!filters.isEmpty()) dialog.setNameFilters(filters.split(";;"));
  if (!request.initial_file.empty()) {
    const QFileInfo initial(FromUtf8(request.initial_file));
    // For "/a/b.tsq" the dialog starts in "/a" with "b.tsq" selected; a relative path is resolved
    // against the working folder.
    dialog.setDirectory(initial.absolutePath());
    if (!initial.isDir()) dialog.selectFile(initial.fileName());
  } else if (const QString folder = start_folder_ ? start_folder_() : QString();
             !folder.isEmpty()) {
    dialog.setDirectory(folder);
  }
  // Cancelling gives no value, and so does an accepted dialog without a file, so front() is never
  // called on an empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace desktop
