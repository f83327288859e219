// SPDX-License-Identifier: Apache-2.0
#include "targets.h"

namespace fuzz {

void Check(bool condition, const std::string& what) {
  if (!condition) throw CheckFailure(what);
}

}  // namespace fuzz
