/*
 * Finds the command's windows and controls by model name and reads back their state. FindForm
 * yields the window that FindControl then searches; both pass a Search record through the
 * enumeration's LPARAM, and the callback fills in the first match. Names are widened to UTF-16 for
 * comparison, and results are narrowed again.
 */
#include "com/windows/driver.h"

#include "com/windows/window_class.h"
#include "platform/win32/wide_text.h"

namespace com::windows::driver {

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

struct Search {
  std::wstring name;
  HWND found = nullptr;
};

BOOL CALLBACK MatchForm(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  // EnumWindows also visits other programs' windows, so the process is checked before the name is
  // read.
  if (process == ::GetCurrentProcessId() && ModelNameOf(window) == search.name) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK MatchControl(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  if (ModelNameOf(window) == search.name) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindForm(std::string_view form) {
  Search search{Widen(form)};
  ::EnumWindows(MatchForm, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindControl(HWND form_window, std::string_view control) {
  // With a null parent EnumChildWindows would walk the top-level windows instead.
  if (form_window == nullptr) return nullptr;
  Search search{Widen(control)};
  ::EnumChildWindows(form_window, MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string NameOf(HWND window) { return Narrow(ModelNameOf(window)); }

std::string Text(HWND window) {
  const LRESULT length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  // WM_GETTEXT counts the closing null in the buffer size but not in its result: "abc" needs 4 and
  // returns 3.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return Narrow(text);
}

bool Shown(HWND window) { return window != nullptr && ::IsWindowVisible(window) != FALSE; }

}  // namespace com::windows::driver
