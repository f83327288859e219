// SPDX-License-Identifier: Apache-2.0
#include "substitute/memory_pages.h"

namespace substitute {

// A heap block's pages are not given back one by one here.
bool DiscardPages(char* /*start*/, std::size_t /*bytes*/) noexcept { return false; }

}  // namespace substitute
