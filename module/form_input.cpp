// SPDX-License-Identifier: Apache-2.0
#include "module/form_input.h"

#include <exception>

namespace module {

// Catches whatever the input throws and writes one line for it, using fixed text when the
// exception carries no what().
void RunFormInput(std::string_view form, const std::function<void()>& input,
                  std::ostream& errors) {
  try {
    input();
  } catch (const std::exception& failure) {
    errors << form << ": " << failure.what() << "\n";
  } catch (...) {
    errors << form << ": unknown failure\n";
  }
}

}  // namespace module
