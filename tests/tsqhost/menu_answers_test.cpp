// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/menu_answers.h"

#include <gtest/gtest.h>

#include "host/popup_menu_control.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

// A menu with the awkward entries side by side: a separator that has an id, a grayed item, two
// items with equal texts but ids 4 and 5, and an item with no text.
substitute::Menu SampleMenu() {
  substitute::Menu menu;
  menu.items = {
      {host::kMenuItemNormal, 1, "Show links"}, {host::kMenuItemSeparator, 2, ""},
      {host::kMenuItemGrayed, 3, "Zoom in"},    {host::kMenuItemNormal, 4, "Zoom out"},
      {host::kMenuItemNormal, 5, "Zoom out"},  // the first of equal texts counts
      {host::kMenuItemNormal, 6, ""},
  };
  return menu;
}

TEST(MenuAnswers, EachAnswerChoosesOrExplainsWhyNot) {
  using Kind = MenuAnswer::Kind;
  // The chosen id is 0 both for a deliberate dismissal and for an answer that cannot be used, so
  // only the problem text tells the two apart.
  struct Case {
    MenuAnswer answer;
    std::int32_t chosen;
    const char* problem;  // empty: none
  } cases[] = {
      {{Kind::kItemId, 1, {}}, 1, ""},
      {{Kind::kItemId, 4, {}}, 4, ""},
      {{Kind::kText, 0, "Zoom out"}, 4, ""},
      {{Kind::kText, 0, "Show links"}, 1, ""},
      {{Kind::kDismiss, 0, {}}, 0, ""},
      {{Kind::kItemId, 2, {}}, 0, "the menu has no item 2"},  // a separator
      {{Kind::kItemId, 9, {}}, 0, "the menu has no item 9"},
      {{Kind::kText, 0, "show links"}, 0, "the menu has no item \"show links\""},
      {{Kind::kItemId, 3, {}}, 0, "the menu item 3 \"Zoom in\" is grayed"},
      {{Kind::kText, 0, "Zoom in"}, 0, "the menu item 3 \"Zoom in\" is grayed"},
  };
  substitute::Menu menu = SampleMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    MenuChoice choice = Apply(c.answer, menu);
    EXPECT_EQ(choice.item_id, c.chosen);
    // An absent problem is compared as empty text, which lets the table use "" for success.
    EXPECT_EQ(choice.problem.value_or(""), c.problem);
  }
}

// Answers leave the queue in the order they were pushed. FrontLine only looks: it gives 7, and the
// next Answer still takes that same entry.
TEST(MenuAnswers, MenusTakeTheOldestAnswerWithItsLine) {
  AnswerQueue queue;
  queue.Push({MenuAnswer::Kind::kItemId, 4, {}}, 7);
  queue.Push({MenuAnswer::Kind::kText, 0, "Show links"}, 9);
  EXPECT_EQ(queue.FrontLine(), 7);
  // Answer writes the script line of the entry it used here, so 7 and then 9 show that line and
  // choice stay paired.
  int line = 0;
  EXPECT_EQ(queue.Answer(SampleMenu(), line).item_id, 4);
  EXPECT_EQ(line, 7);
  EXPECT_EQ(queue.Answer(SampleMenu(), line).item_id, 1);
  EXPECT_EQ(line, 9);
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace tsqhost
