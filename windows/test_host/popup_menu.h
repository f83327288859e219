// SPDX-License-Identifier: Apache-2.0
#pragma once
// The popup menus of the host's stand-in menu control as real Win32 menus:
// the menu the command asked for is built with the system's menu calls and
// tracked modally at a screen point, and answered from inside the menu's own
// loop with the keys a user would press, the choice made on what the real
// menu holds. The thread's other messages, the command's timers among them,
// go on being dispatched while the menu is up.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/screen.h"
#include "substitute/host.h"
#include "windows/services/windows_header.h"
#include "windows/views/window_class.h"

namespace windows::test_host {

// The items a Win32 menu holds, in order: each one's state flags (MF_GRAYED,
// MF_DISABLED, MF_CHECKED, MF_SEPARATOR), its id and its text. The menu's
// place is left at 0, 0.
substitute::Menu ReadMenu(HMENU menu);

// What a shown menu gets: the item to choose (0 dismisses it), or none to be
// asked again a little later, with the menu still up.
using MenuAnswerer =
    std::function<std::optional<std::int32_t>(const substitute::Menu& shown, HWND menu_window)>;

class PopupMenuWindow {
 public:
  // Makes the hidden window that owns the menus; throws std::runtime_error
  // when Windows refuses it.
  PopupMenuWindow();
  ~PopupMenuWindow();
  PopupMenuWindow(const PopupMenuWindow&) = delete;
  PopupMenuWindow& operator=(const PopupMenuWindow&) = delete;

  struct Outcome {
    // What TrackPopupMenu returned: the id of the item the menu chose, 0
    // when it was dismissed.
    std::int32_t chosen = 0;
    // The items the real menu held when it was answered; none when the menu
    // never came up to be answered.
    std::optional<substitute::Menu> shown;
  };

  // Shows `menu`'s items with their top-left corner at `at` until the
  // answer's choice is made: the item highlighted by arrow keys, the
  // highlight checked on the real menu, then Enter; Escape to dismiss. A
  // choice the menu does not take (a grayed item) leaves it up, and it is
  // dismissed. A menu still up `deadline_ms` after it was shown is ended.
  Outcome Show(const substitute::Menu& menu, platform::PixelPoint at, const MenuAnswerer& answer,
               unsigned deadline_ms = 20000);

 private:
  class Owner;
  windows::views::WindowClass window_class_;
  std::unique_ptr<Owner> owner_;
};

}  // namespace windows::test_host
