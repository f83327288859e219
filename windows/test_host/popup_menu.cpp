// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/popup_menu.h"

#include <string>

#include "windows/services/wide_text.h"

namespace windows::test_host {

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// The item states a menu shows and the transcript tells; other flags (a
// bitmap, an owner-drawn or a sub-menu item) are not passed on.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR;
constexpr UINT_PTR kAnswerTimer = 1;
// How soon a menu whose answer is not ready yet is asked again.
constexpr UINT kAskAgainMs = 20;

// A key pressed and released, into the thread's queue, from which the
// menu's loop reads its keys.
void PostKey(HWND owner, WPARAM key) {
  ::PostMessageW(owner, WM_KEYDOWN, key, 1);
  ::PostMessageW(owner, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  // "#32768" is the system's class of popup menu windows.
  if (::GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"#32768" &&
      ::IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The shown popup menu's window of this thread; none when none is shown.
HWND ShownMenuWindow() {
  HWND found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindMenuWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

substitute::Menu ReadMenu(HMENU menu) {
  substitute::Menu read;
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const auto at = static_cast<UINT>(position);
    substitute::MenuItem item;
    const UINT state = ::GetMenuState(menu, at, MF_BYPOSITION);
    // The system shows every separator grayed: a separator is only that.
    item.flags =
        static_cast<std::int32_t>((state & MF_SEPARATOR) ? MF_SEPARATOR : (state & kStateFlags));
    item.id = static_cast<std::int32_t>(::GetMenuItemID(menu, position));
    if ((state & MF_SEPARATOR) == 0) {
      const int length = ::GetMenuStringW(menu, at, nullptr, 0, MF_BYPOSITION);
      std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
      const int got =
          ::GetMenuStringW(menu, at, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
      text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
      item.text = Narrow(text);
    }
    read.items.push_back(std::move(item));
  }
  return read;
}

// The hidden window that owns the menus: the menu's loop dispatches its
// timer, from which each shown menu is answered step by step.
class PopupMenuWindow::Owner final : public windows::views::WindowHandler {
 public:
  Owner() {
    window_ = windows::views::CreateHandledWindow(*this, WS_EX_TOOLWINDOW, WS_POPUP, nullptr,
                                                  RECT{0, 0, 1, 1});
  }
  ~Owner() override { ::DestroyWindow(window_); }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;

  Outcome Show(const substitute::Menu& menu, platform::PixelPoint at, const MenuAnswerer& answer,
               unsigned deadline_ms) {
    HMENU popup = ::CreatePopupMenu();
    if (popup == nullptr) return {};
    for (const substitute::MenuItem& item : menu.items) {
      const UINT flags = static_cast<UINT>(item.flags) & kStateFlags;
      const std::wstring text = Widen(item.text);
      ::AppendMenuW(popup, (flags & MF_SEPARATOR) ? flags : (flags | MF_STRING),
                    static_cast<UINT_PTR>(static_cast<UINT>(item.id)),
                    (flags & MF_SEPARATOR) ? nullptr : text.c_str());
    }
    shown_ = Shown{popup, &answer, ::GetTickCount64() + deadline_ms};
    outcome_ = {};
    ::SetTimer(window_, kAnswerTimer, 0, nullptr);
    const BOOL chosen = ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                         at.y, 0, window_, nullptr);
    ::KillTimer(window_, kAnswerTimer);
    ::DestroyMenu(popup);
    shown_ = {};
    outcome_.chosen = static_cast<std::int32_t>(chosen);
    return outcome_;
  }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_TIMER && wparam == kAnswerTimer) {
      ::KillTimer(window, kAnswerTimer);
      if (shown_.menu != nullptr) Step();
      return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
  }

 private:
  enum class Phase { kAsking, kHighlighting, kChosen };
  struct Shown {
    HMENU menu = nullptr;
    const MenuAnswerer* answer = nullptr;
    ULONGLONG deadline = 0;
    Phase phase = Phase::kAsking;
    int target = -1;  // the position of the item to choose
    int presses = 0;  // arrow keys pressed towards it
  };

  // One step of answering the shown menu; each step but the last asks for
  // the next once the keys it pressed have been read (the timer comes due
  // only when the queue is empty).
  void Step() {
    if (::GetTickCount64() >= shown_.deadline) {
      ::EndMenu();
      return;
    }
    HWND menu_window = ShownMenuWindow();
    if (menu_window == nullptr) {  // not up yet
      ::SetTimer(window_, kAnswerTimer, kAskAgainMs, nullptr);
      return;
    }
    const int count = ::GetMenuItemCount(shown_.menu);
    switch (shown_.phase) {
      case Phase::kAsking: {
        substitute::Menu read = ReadMenu(shown_.menu);
        const std::optional<std::int32_t> choice = (*shown_.answer)(read, menu_window);
        outcome_.shown = std::move(read);
        if (!choice) {
          ::SetTimer(window_, kAnswerTimer, kAskAgainMs, nullptr);
          return;
        }
        shown_.target = PositionOf(*outcome_.shown, *choice);
        if (shown_.target < 0) {
          PostKey(window_, VK_ESCAPE);
          return;
        }
        shown_.phase = Phase::kHighlighting;
        PostKey(window_, VK_DOWN);
        ++shown_.presses;
        break;
      }
      case Phase::kHighlighting:
        if (::GetMenuState(shown_.menu, static_cast<UINT>(shown_.target), MF_BYPOSITION) &
            MF_HILITE) {
          shown_.phase = Phase::kChosen;
          PostKey(window_, VK_RETURN);
        } else if (shown_.presses > 2 * count) {
          PostKey(window_, VK_ESCAPE);  // the arrows never reach it
          return;
        } else {
          PostKey(window_, VK_DOWN);
          ++shown_.presses;
        }
        break;
      case Phase::kChosen:
        // Still up after Enter: the menu did not take the item.
        PostKey(window_, VK_ESCAPE);
        return;
    }
    ::SetTimer(window_, kAnswerTimer, 0, nullptr);
  }

  // The position of the item `id` that is not a separator in the items
  // read from the menu; -1 for none (and for 0, which dismisses).
  static int PositionOf(const substitute::Menu& read, std::int32_t id) {
    if (id == 0) return -1;
    for (std::size_t position = 0; position < read.items.size(); ++position) {
      const substitute::MenuItem& item = read.items[position];
      if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) return static_cast<int>(position);
    }
    return -1;
  }

  HWND window_ = nullptr;
  Shown shown_;  // the menu being shown, if any
  Outcome outcome_;
};

PopupMenuWindow::PopupMenuWindow() : owner_(std::make_unique<Owner>()) {}

PopupMenuWindow::~PopupMenuWindow() = default;

PopupMenuWindow::Outcome PopupMenuWindow::Show(const substitute::Menu& menu,
                                               platform::PixelPoint at, const MenuAnswerer& answer,
                                               unsigned deadline_ms) {
  return owner_->Show(menu, at, answer, deadline_ms);
}

}  // namespace windows::test_host
