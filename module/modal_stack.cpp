// SPDX-License-Identifier: Apache-2.0
#include "module/modal_stack.h"

#include <algorithm>
#include <utility>

namespace module {

ModalStack::Token ModalStack::Begin(const Form& form, std::function<void()> end) {
  const Token token = next_++;
  showings_.push_back({token, &form, std::move(end)});
  return token;
}

bool ModalStack::Ended(Token token) const {
  auto found = std::find_if(showings_.begin(), showings_.end(),
                            [&](const Showing& showing) { return showing.token == token; });
  return found == showings_.end() || found->ended;
}

void ModalStack::EndShowing(Showing& showing) {
  if (showing.ended) return;
  showing.ended = true;
  // Moved out first: what it does may begin or end other showings.
  std::function<void()> end = std::move(showing.end);
  if (end) end();
}

void ModalStack::EndEach(const std::function<bool(const Showing&)>& which) {
  // By token, since what an end does may change the stack.
  std::vector<Token> ending;
  for (const Showing& showing : showings_) {
    if (which(showing)) ending.push_back(showing.token);
  }
  for (Token token : ending) {
    auto found = std::find_if(showings_.begin(), showings_.end(),
                              [&](const Showing& showing) { return showing.token == token; });
    if (found != showings_.end()) EndShowing(*found);
  }
}

void ModalStack::End(const Form& form) {
  EndEach([&](const Showing& showing) { return showing.form == &form; });
}

void ModalStack::EndAll() {
  EndEach([](const Showing&) { return true; });
}

void ModalStack::Finish(Token token) {
  auto found = std::find_if(showings_.begin(), showings_.end(),
                            [&](const Showing& showing) { return showing.token == token; });
  if (found == showings_.end()) return;
  EndShowing(*found);
  // The end may have changed the stack: found anew.
  std::erase_if(showings_, [&](const Showing& showing) { return showing.token == token; });
}

}  // namespace module
