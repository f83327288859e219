// SPDX-License-Identifier: Apache-2.0
#include "addin/library.h"

#include "addin/c_hyperlinks.h"

namespace addin {

// The new object keeps a reference to this library, which must outlive it.
std::shared_ptr<CHyperlinks> Library::CreateHyperlinks() {
  return std::make_shared<CHyperlinks>(*this);
}

}  // namespace addin
