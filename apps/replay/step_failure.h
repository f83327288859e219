// SPDX-License-Identifier: Apache-2.0
#pragma once
// The failure of a script step at run time.
#include <stdexcept>

namespace replay {

// A step that cannot be carried out; the message is shown with the step's
// file and line.
class StepFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace replay
