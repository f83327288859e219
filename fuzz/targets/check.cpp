/*
 * Ends a target at its first broken check by throwing the message.
 */
#include "targets.h"

namespace fuzz {

void Check(bool condition, const std::string& what) {
  if (!condition) throw CheckFailure(what);
}

}  // namespace fuzz
