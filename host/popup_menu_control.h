// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <string>

#include "host/object.h"

namespace host {

inline constexpr std::int32_t kMenuItemNormal = 0;
inline constexpr std::int32_t kMenuItemGrayed = 1;
inline constexpr std::int32_t kMenuItemSeparator = 2048;
// A text id of -1 makes AddItem take the caption argument as the text.
inline constexpr std::int32_t kMenuCaptionText = -1;

// The host's popup-menu control (kvPopUpMenu).
class PopupMenuControl : public Object {
 public:
  // The file from which item texts are loaded by id.
  virtual void SetResourceFile(const std::string& file) = 0;
  // Starts an empty menu; the result carries no meaning for the command.
  virtual std::int32_t NewMenu(std::int32_t kind) = 0;
  // Appends an item whose text is `text_id` from the resource file, or
  // `caption` when text_id is kMenuCaptionText.
  virtual void AddItem(std::int32_t flags, std::int32_t item_id, std::int32_t text_id,
                       const std::string& caption) = 0;
  // Shows the menu modally at (x, y); returns the chosen item id, 0 when
  // the menu was dismissed.
  virtual std::int32_t ShowMenu(std::int32_t flags, double x, double y) = 0;
  // The caption of an item of the current menu.
  virtual std::string ItemText(std::int32_t item_id, std::int32_t reserved) = 0;
};

}  // namespace host
