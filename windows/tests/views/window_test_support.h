// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the tests of the command's Win32 windows share: a command session on
// the substitute host whose forms the Win32 binding renders, a visible
// window that stands for the host's drawing window and holds the focus, and
// dispatching the thread's messages with a deadline.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "module/form.h"
#include "platform/locale.h"
#include "support/session_fixture.h"
#include "windows/services/win32_dialogs.h"
#include "windows/services/win32_screen.h"
#include "windows/services/windows_header.h"
#include "windows/views/win32_window_binding.h"

namespace com_windows_testing {

// Dispatches this thread's messages until `done` holds or `limit` passed;
// returns whether `done` held.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// Dispatches what is queued now.
void Pump();

// Shows `form` modally and runs `actions` from inside its message loop, once
// it dispatches; should the form still be shown `limit` after that, it is
// hidden, so that the showing ends. Returns whether the actions left it
// shown (the deadline ended the showing).
bool ShowModalRunning(module::Form& form, const std::function<void()>& actions,
                      std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs `answer` from inside the message loop of the next standard dialog
// (message box or open-file dialog) that the thread shows while the scope
// lives, with the dialog's window; answers nothing it is not given.
class StandardDialogAnswer {
 public:
  explicit StandardDialogAnswer(std::function<void(HWND dialog)> answer);
  ~StandardDialogAnswer();
  StandardDialogAnswer(const StandardDialogAnswer&) = delete;
  StandardDialogAnswer& operator=(const StandardDialogAnswer&) = delete;
  // Whether a dialog was met and answered.
  bool Answered() const { return answered_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
  std::function<void(HWND dialog)> answer_;
  UINT_PTR timer_ = 0;
  bool answered_ = false;
};

// The host's drawing window: a visible top-level window of the program that
// each session activates when it begins. One for the program's life, since
// Wine takes seconds to let an active window go without a window manager.
class DrawingWindow {
 public:
  // Activates the window (made on first use), waiting up to 5 seconds for
  // the display to make it the foreground window.
  DrawingWindow();
  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// The languages the command's windows are shown in: the locale a session
// takes its texts and fonts from.
class ChosenLocale : public platform::Locale {
 public:
  ChosenLocale(std::string language, std::int32_t locale_id, std::string face)
      : language_(std::move(language)), locale_id_(locale_id), face_(std::move(face)) {}
  std::string DefaultInterfaceFontFace() override { return face_; }
  std::int32_t UserLocaleId() override { return locale_id_; }
  std::string UserLanguage() override { return language_; }

 private:
  std::string language_;
  std::int32_t locale_id_;
  std::string face_;
};

// The locale of the language "en", "de" or "ja", with the interface font
// the desktop of that language has.
ChosenLocale LocaleOf(const std::string& language);

// The system's caption, menu and message fonts as the desktop of
// `language` has them, while the scope lives: a Japanese desktop draws them
// in its Japanese face (IPA Gothic stands for it, as above), where Wine's
// own face has no Japanese glyphs; the other languages keep the system's.
class DesktopFonts {
 public:
  explicit DesktopFonts(const std::string& language);
  ~DesktopFonts();
  DesktopFonts(const DesktopFonts&) = delete;
  DesktopFonts& operator=(const DesktopFonts&) = delete;

 private:
  NONCLIENTMETRICSW saved_{};
  bool changed_ = false;
};

// Declared before the session, so that the windows outlive the forms.
struct WindowServices {
  explicit WindowServices(const std::string& language)
      : desktop_fonts(language), locale(LocaleOf(language)) {}
  DesktopFonts desktop_fonts;
  ChosenLocale locale;
  platform::win32::Win32Screen win32_screen;
  platform::win32::Win32Dialogs win32_dialogs;
  windows::views::Win32WindowBinding binding{win32_screen};
  DrawingWindow drawing;
};

// A command session on a small drawing whose windows are Win32 windows, on
// the screen of Windows (the pointer, twips and text sizes it reports).
class WindowSession : public WindowServices, public testing_support::SessionFixture {
 public:
  // The command speaks `language`.
  explicit WindowSession(const std::string& language = "en");
  // The command asks through real message boxes and open-file dialogs from
  // now on (a test must answer each, see StandardDialogAnswer).
  void UseWindowsDialogs() { platform.SetDialogs(win32_dialogs); }

  // The drawing the command runs on, and its full name.
  std::shared_ptr<host::Document> document;
  std::string document_path;
};

}  // namespace com_windows_testing
