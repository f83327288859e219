// SPDX-License-Identifier: Apache-2.0
#pragma once
// The answers a session script queues for the popup menus the command
// shows: each menu takes the oldest answer.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "apps/replay/script.h"
#include "substitute/host.h"

namespace replay {

// What an answer does to a shown menu: the item id to choose (0 dismisses),
// and why the answer fitted no item, when it did not.
struct MenuChoice {
  std::int32_t item_id = 0;
  std::optional<std::string> problem;
};

// Applies `answer` to `menu`. Separators are never chosen; a grayed item
// that the answer names is a problem, as is an answer that names no item.
MenuChoice Apply(const MenuAnswer& answer, const substitute::Menu& menu);

class AnswerQueue {
 public:
  // Queues an answer given at script line `line`.
  void Push(const MenuAnswer& answer, int line);
  bool Empty() const { return answers_.empty(); }
  // The line of the oldest queued answer; requires !Empty().
  int FrontLine() const { return answers_.front().line; }
  // Takes the oldest answer and applies it to `menu`; `line` receives its
  // script line.
  MenuChoice Answer(const substitute::Menu& menu, int& line);

 private:
  struct Queued {
    MenuAnswer answer;
    int line = 0;
  };
  std::deque<Queued> answers_;
};

}  // namespace replay
