// SPDX-License-Identifier: Apache-2.0
#pragma once
// The desktop's platform services on Qt: timers on the Qt event loop, the
// screen (pointer, resolution, text measurement) and the standard dialogs,
// combined with the POSIX services into the platform the desktop gives the
// command's library.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/timer.h"

namespace desktop {

// Runs work on behalf of the event loop: a timer's tick goes through it, so
// that the desktop runs the host's pending work once the tick returns.
using Dispatch = std::function<void(const std::function<void()>&)>;

// Timers on QTimer: each ticks on the Qt event loop of the thread that made
// it, every Interval() milliseconds while enabled with an interval above 0.
// Setting the interval or enabling a timer restarts its count.
class QtTimerService : public platform::TimerService {
 public:
  QtTimerService() = default;
  QtTimerService(const QtTimerService&) = delete;
  QtTimerService& operator=(const QtTimerService&) = delete;

  std::unique_ptr<platform::Timer> CreateTimer(std::function<void()> tick) override;

  // Ticks run through `dispatch` from now on; none (the default) calls the
  // tick directly. A failure escaping a tick is written to standard error
  // and goes no further, as the event loop cannot take it.
  void SetDispatch(Dispatch dispatch) { *dispatch_ = std::move(dispatch); }

 private:
  // Shared with the timers, which may outlive a change of dispatch.
  std::shared_ptr<Dispatch> dispatch_ = std::make_shared<Dispatch>();
};

// Twips per pixel at a resolution in dots per inch: 1440 / dpi, rounded,
// at least 1 (a resolution that is not a positive number counts as 96).
std::int32_t TwipsPerPixel(double dots_per_inch);

// The screen of the Qt desktop: the primary screen's logical resolution,
// text measured with QFontMetrics.
class QtScreen : public platform::Screen {
 public:
  // The pointer from `source` (the desktop gives the position of the last
  // pointer event over the drawing); without one, QCursor::pos().
  void SetPointerSource(std::function<QPoint()> source) { source_ = std::move(source); }

  platform::PixelPoint PointerPosition() override;
  std::int32_t TwipsPerPixelX() override;
  std::int32_t TwipsPerPixelY() override;
  // The bounding box of the text's lines ("\r\n", "\n" or "\r" end a line)
  // in the face at that size; an empty face is the application's font, a
  // size that is not a positive number 8 points.
  platform::TwipSize MeasureText(const std::string& face, double points,
                                 const std::string& text) override;

 private:
  std::function<QPoint()> source_;
};

// The filter of an open-file request, pairs of description and patterns
// ("Drawings (*.tsq)|*.tsq|All files (*.*)|*.*", patterns separated by
// ";"), as Qt's name filters ("Drawings (*.tsq);;All files (*)"): Qt reads
// the patterns from the parentheses that end a filter, so those of the
// description are replaced by the pair's patterns. "*.*" becomes "*", as
// it matches names without a dot on the host's desktop too. A description
// without patterns stands alone; an empty filter gives an empty text
// (every file).
QString QtNameFilters(const std::string& filter);

// Message boxes and the open-file dialog as Qt's standard dialogs, modal
// to the parent window; each waits in a nested event loop.
class QtDialogs : public platform::Dialogs {
 public:
  // The window the dialogs belong to; none: they stand on their own.
  void SetParent(QWidget* parent) { parent_ = parent; }
  // Whether the open-file dialog is the desktop's own (default) or Qt's,
  // which a test can drive by object name.
  void SetNativeFileDialog(bool native) { native_file_dialog_ = native; }
  bool NativeFileDialog() const { return native_file_dialog_; }
  // Where the open-file dialog starts when the request names no initial
  // file (the desktop gives the active drawing's folder); none, or an
  // empty folder: the working folder.
  void SetStartFolder(std::function<QString()> folder) { start_folder_ = std::move(folder); }

  // The box is named "messageBox"; Escape answers Cancel or No when the
  // buttons hold one.
  platform::MessageAnswer MessageBox(const std::string& text, const std::string& title,
                                     platform::MessageButtons buttons,
                                     platform::MessageIcon icon) override;
  // The dialog is named "openFileDialog"; it starts at the folder and name
  // of the request's initial file, or without one in the start folder. The request's flags are not
  // used: Qt's dialog always asks for one existing file.
  std::optional<std::string> OpenFile(const platform::OpenFileRequest& request) override;

 private:
  QPointer<QWidget> parent_;
  bool native_file_dialog_ = true;
  std::function<QString()> start_folder_;
};

// What the desktop adds to the POSIX services: Qt's timers, screen and
// dialogs (the wiring's POSIX platform uses them).
class DesktopPlatform {
 public:
  DesktopPlatform() = default;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  QtTimerService& Timers() { return timers_; }
  QtScreen& Screen() { return screen_; }
  QtDialogs& Dialogs() { return dialogs_; }

 private:
  QtTimerService timers_;
  QtScreen screen_;
  QtDialogs dialogs_;
};

}  // namespace desktop
