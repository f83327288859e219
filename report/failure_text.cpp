// SPDX-License-Identifier: Apache-2.0
#include "report/failure_text.h"

#include "host/error.h"

namespace report {

// Appends the error number only when the exception's dynamic type is host::Error; for other
// exceptions what() stands alone.
std::string FailureText(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const host::Error*>(&failure)) {
    return error->Description() + " (error " + std::to_string(error->Number()) + ")";
  }
  return failure.what();
}

}  // namespace report
