// SPDX-License-Identifier: Apache-2.0
#pragma once
// Clicks over the drawing and the popup menus they open: a left click
// follows an object's default link, offers to add one to an object without
// links, or switches the marks over empty space; a right click opens the
// object's menu or the empty-space menu.
#include <cstdint>
#include <memory>

#include "host/graphic_object.h"
#include "host/mouse_control.h"

namespace module {
class Library;
class SessionControls;
}  // namespace module

namespace interaction {

// Popup-menu item ids.
inline constexpr std::int32_t kItemLinkSeparator = 9;
inline constexpr std::int32_t kItemAddLink = 10;
inline constexpr std::int32_t kItemEditLink = 11;
inline constexpr std::int32_t kItemRemoveLink = 12;
inline constexpr std::int32_t kItemShowLinks = 15;
inline constexpr std::int32_t kItemZoomIn = 16;
inline constexpr std::int32_t kItemZoomOut = 17;
inline constexpr std::int32_t kItemWindowCommand = 18;
inline constexpr std::int32_t kItemExitSeparator = 19;
inline constexpr std::int32_t kItemExit = 20;
// The object's links are items 30, 31, ... in the order of its link set.
inline constexpr std::int32_t kFirstLinkItem = 30;

void HandleClick(module::Library& library, module::SessionControls& form,
                 const host::MouseEventArgs& args);

// Builds the menu for `object` (none: the empty-space menu), shows it at
// (x, y) and runs the chosen command.
void DisplayPopupMenu(module::Library& library, module::SessionControls& form,
                      const std::shared_ptr<host::GraphicObject>& object, double x, double y);

// Runs the command of a chosen menu item; 0 (dismissed) runs nothing.
void ProcessMenuSelection(module::Library& library, module::SessionControls& form,
                          std::int32_t item_id);

// The link editor in the mode each command needs, for the current object.
void AddLink(module::Library& library);
void EditLink(module::Library& library);
void RemoveLink(module::Library& library);

// Doubles or halves the zoom factor of the session's window.
void ZoomIn(module::Library& library);
void ZoomOut(module::Library& library);

}  // namespace interaction
