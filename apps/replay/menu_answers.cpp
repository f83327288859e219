// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/menu_answers.h"

#include "apps/replay/text_format.h"
#include "host/popup_menu_control.h"

namespace replay {

// Matches scripted answers with popup menus in the order they were queued. Apply turns one answer
// and one menu into a chosen id or a problem text, and AnswerQueue::Answer feeds it the oldest
// entry.
MenuChoice Apply(const MenuAnswer& answer, const substitute::Menu& menu) {
  if (answer.kind == MenuAnswer::Kind::kDismiss) return {};
  for (const substitute::MenuItem& item : menu.items) {
    if (item.flags & host::kMenuItemSeparator) continue;
    bool match = answer.kind == MenuAnswer::Kind::kItemId ? item.id == answer.item_id
                                                          : item.text == answer.text;
    if (!match) continue;
    // The first match decides, so a grayed item ends the search even if a later item would match
    // too.
    if (item.flags & host::kMenuItemGrayed) {
      return {0,
              "the menu item " + std::to_string(item.id) + " " + Quoted(item.text) + " is grayed"};
    }
    return {item.id, std::nullopt};
  }
  return {0, answer.kind == MenuAnswer::Kind::kItemId
                 ? "the menu has no item " + std::to_string(answer.item_id)
                 : "the menu has no item " + Quoted(answer.text)};
}

void AnswerQueue::Push(const MenuAnswer& answer, int line) { answers_.push_back({answer, line}); }

MenuChoice AnswerQueue::Answer(const substitute::Menu& menu, int& line) {
  // Requires a non-empty queue. The entry is moved out before pop_front destroys it, and it is
  // used up even when it fits no item.
  Queued queued = std::move(answers_.front());
  answers_.pop_front();
  line = queued.line;
  return Apply(queued.answer, menu);
}

}  // namespace replay
