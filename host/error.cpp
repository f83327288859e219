// SPDX-License-Identifier: Apache-2.0
#include "host/error.h"

namespace host {

// Builds the error 91 that both Required overloads raise for null.
void ThrowObjectNotSet() {
  throw Error(kErrObjectNotSet, kCommandSource, "Object variable or With block variable not set");
}

}  // namespace host
