// SPDX-License-Identifier: Apache-2.0
#include "window_test_support.h"

#include <algorithm>

#include "windows/services/wide_text.h"
#include "windows/views/driver.h"

namespace com_windows_testing {

namespace {

// The modal showing that ShowModalRunning runs now: one at a time.
struct ModalRun {
  // This pointer and the next are borrowed from the arguments of ShowModalRunning and hold only
  // until it returns.
  module::Form* form;
  const std::function<void()>* actions;
  // Both timers share one callback, which tells them apart by these identifiers.
  UINT_PTR start_timer;
  UINT_PTR deadline_timer;
  bool ran;
  bool timed_out;
};
// A timer callback gets no pointer of the caller's, so the run is reached through this variable;
// it is null outside ShowModalRunning.
ModalRun* running = nullptr;

void CALLBACK ModalTick(HWND, UINT, UINT_PTR timer, DWORD) {
  if (running == nullptr) return;
  ModalRun& run = *running;
  if (timer == run.start_timer && !run.ran) {
    ::KillTimer(nullptr, run.start_timer);
    // Set before the actions run: they may dispatch messages themselves, and a start tick already
    // queued must not run them a second time.
    run.ran = true;
    (*run.actions)();
  } else if (timer == run.deadline_timer && run.form->Visible()) {
    // Reached only while the form is still shown, so a form the actions closed does not count as
    // timed out. Hiding it is what lets ShowModal return.
    run.timed_out = true;
    run.form->Hide();
  }
}

// The standard dialog answer waiting now: one at a time.
StandardDialogAnswer* waiting = nullptr;

}  // namespace

bool ShowModalRunning(module::Form& form, const std::function<void()>& actions,
                      std::chrono::milliseconds limit) {
  ModalRun run{&form, &actions, 0, 0, false, false};
  running = &run;
  // Without a window the system picks the timer's identifier and returns it. The ticks arrive only
  // when messages are dispatched, which ShowModal does below.
  run.start_timer = ::SetTimer(nullptr, 0, 1, ModalTick);
  run.deadline_timer = ::SetTimer(nullptr, 0, static_cast<UINT>(limit.count()), ModalTick);
  form.ShowModal();
  ::KillTimer(nullptr, run.start_timer);
  ::KillTimer(nullptr, run.deadline_timer);
  // The run lives on this stack frame, so the pointer must be cleared before returning; a tick
  // dispatched later then finds null and does nothing.
  running = nullptr;
  return run.timed_out;
}

StandardDialogAnswer::StandardDialogAnswer(std::function<void(HWND dialog)> answer)
    : answer_(std::move(answer)) {
  // The object registers itself for Tick, so a second one made while this lives would take its
  // place.
  waiting = this;
  // Repeats every 20 milliseconds until a dialog is found, since the dialog is usually opened only
  // after this object is made.
  timer_ = ::SetTimer(nullptr, 0, 20, Tick);
}

StandardDialogAnswer::~StandardDialogAnswer() {
  ::KillTimer(nullptr, timer_);
  waiting = nullptr;
}

void CALLBACK StandardDialogAnswer::Tick(HWND, UINT, UINT_PTR timer, DWORD) {
  StandardDialogAnswer* self = waiting;
  if (self == nullptr || timer != self->timer_ || self->answered_) return;
  HWND dialog = windows::views::driver::FindStandardDialog();
  if (dialog == nullptr) return;
  // Marked and stopped before the answer runs, because the answer may dispatch messages and a
  // further tick must not answer the same dialog again.
  self->answered_ = true;
  ::KillTimer(nullptr, self->timer_);
  self->answer_(dialog);
}

ChosenLocale LocaleOf(const std::string& language) {
  if (language == "de") return {"de", 1031, "MS Shell Dlg"};
  // Wine has no "MS UI Gothic"; the Japanese face this system has (fonts-
  // ipafont-gothic) stands for it, so text is measured in the face it is
  // drawn in.
  if (language == "ja") return {"ja", 1041, "IPAGothic"};
  // Any language other than "de" and "ja" gets the English locale.
  return {"en", 1033, "MS Shell Dlg"};
}

DesktopFonts::DesktopFonts(const std::string& language) {
  if (language != "ja") return;
  // The call needs the structure's size filled in beforehand. If it fails, changed_ stays false
  // and the destructor restores nothing.
  saved_.cbSize = sizeof saved_;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0)) return;
  NONCLIENTMETRICSW japanese = saved_;
  for (LOGFONTW* font : {&japanese.lfCaptionFont, &japanese.lfSmCaptionFont, &japanese.lfMenuFont,
                         &japanese.lfStatusFont, &japanese.lfMessageFont}) {
    const std::wstring face = platform::win32::Widen(LocaleOf(language).DefaultInterfaceFontFace());
    // This copy writes no terminator and stops at LF_FACESIZE - 1 characters, so the next line
    // ends the name in the place left for it.
    face.copy(font->lfFaceName, LF_FACESIZE - 1);
    font->lfFaceName[std::min<std::size_t>(face.size(), LF_FACESIZE - 1)] = L'\0';
    font->lfCharSet = SHIFTJIS_CHARSET;
  }
  // For this session only: the setting is not written to the profile.
  changed_ = ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof japanese, &japanese, 0);
}

DesktopFonts::~DesktopFonts() {
  if (changed_) ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the time, so one that already holds gives true without waiting
  // or dispatching anything.
  while (!done()) {
    // The deadline is looked at only between rounds; a message handler that takes longer than the
    // limit is not cut short.
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
  return true;
}

void Pump() {
  MSG message;
  // The null window takes in messages for every window of this thread and those for none, such as
  // the ticks of the timers above. It returns only when the queue is empty, including messages
  // added meanwhile.
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

DrawingWindow::DrawingWindow() {
  // Created on the first construction and shared by all later ones; the destructor is the default
  // one, so the window stays.
  static HWND const window =
      ::CreateWindowExW(0, L"STATIC", L"drawing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640,
                        480, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  // Being shared, the window may still be disabled from earlier use, so it is enabled again before
  // it is activated.
  window_ = window;
  ::EnableWindow(window_, TRUE);
  // The display hands the activation over in its own time.
  PumpUntil(
      [&] {
        // Both states are needed: the active window belongs to this thread, the foreground window
        // to the whole desktop. The request is repeated each round until both hold.
        if (::GetActiveWindow() == window_ && ::GetForegroundWindow() == window_) return true;
        ::SetForegroundWindow(window_);
        ::SetActiveWindow(window_);
        return false;
      },
      std::chrono::seconds(5));
}

// Base classes are built in the order declared, so win32_screen already exists when its address
// goes to SessionFixture, and it outlives the session in turn.
WindowSession::WindowSession(const std::string& language)
    : WindowServices(language), SessionFixture(TSQ_BINARY_DIR, language, &win32_screen) {
  platform.SetLocale(locale);
  // The binding and the locale are in place before Start, so that the command begins with them.
  library.SetWindowBinding(&binding);
  document = Open(testing_support::SmallDrawing(), "plan.tsq");
  document_path = document->FullName();
  Start();
}

}  // namespace com_windows_testing
