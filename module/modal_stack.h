// SPDX-License-Identifier: Apache-2.0
#pragma once
// The forms shown modally now, the innermost last. A window binding runs a
// loop of its own for each modal showing until the showing ends: its form
// is hidden or unloaded, its window goes away, or the binding ends. Every
// binding keeps its showings here; the loop is the binding's.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "module/form.h"

namespace module {

class ModalStack {
 public:
  using Token = std::uint64_t;

  ModalStack() = default;
  ModalStack(const ModalStack&) = delete;
  ModalStack& operator=(const ModalStack&) = delete;

  // Begins a modal showing of `form`; `end` runs once, when it ends (it
  // stops the binding's loop, gives back what the showing took).
  Token Begin(const Form& form, std::function<void()> end);
  // Whether the showing `token` has ended (or was never begun).
  bool Ended(Token token) const;
  // Ends every showing of `form`.
  void End(const Form& form);
  // Ends every showing.
  void EndAll();
  // The binding's loop of the showing `token` returned: the showing ends,
  // if it has not, and leaves the stack.
  void Finish(Token token);
  // How many showings run now (nested loops).
  std::size_t Depth() const { return showings_.size(); }

 private:
  struct Showing {
    Token token;
    const Form* form;
    std::function<void()> end;
    bool ended = false;
  };
  static void EndShowing(Showing& showing);
  // Ends the showings `which` picks.
  void EndEach(const std::function<bool(const Showing&)>& which);

  std::vector<Showing> showings_;
  Token next_ = 1;
};

}  // namespace module
