// SPDX-License-Identifier: Apache-2.0
#pragma once
// The popup-menu control's menus as QMenu: the host shows each menu the
// command builds and waits for the user's choice.
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "substitute/host.h"

namespace desktop {

// A menu item's text as a QAction shows it: "&" stays a literal ampersand
// rather than marking a shortcut letter, and a tab (which would start a
// shortcut column) becomes a blank.
QString ActionText(const std::string& text);

// Builds the QMenu for `menu` (named "tsqPopupMenu"): one action per item
// in order, named "menuItem" and the item's id, with the item's id as its
// data; greyed items are disabled, separators are separators.
std::unique_ptr<QMenu> BuildMenu(const substitute::Menu& menu, QWidget* parent);

// Shows `menu` at the screen position `global` and waits (in the menu's
// own event loop) until the user chooses an item or dismisses the menu.
// Returns the chosen item's id, 0 when dismissed.
std::int32_t ExecMenu(const substitute::Menu& menu, const QPoint& global, QWidget* parent);

}  // namespace desktop
