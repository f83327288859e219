// SPDX-License-Identifier: Apache-2.0
#pragma once
// Input that a window binding feeds into a form from the window system's
// event loop, which cannot take a failure.
#include <functional>
#include <ostream>
#include <string_view>

namespace module {

// Runs `input`; a failure that escapes the form's handlers (which report
// their own) is written to `errors` as "FORM: WHAT", and the loop goes on.
void RunFormInput(std::string_view form, const std::function<void()>& input,
                  std::ostream& errors);

}  // namespace module
