// SPDX-License-Identifier: Apache-2.0
#include "substitute/memory_pages.h"

namespace substitute {

// Large pages need a privilege a user's program does not hold.
void AdviseLargePages(void* /*start*/, std::size_t /*bytes*/) noexcept {}

// Committed memory is given a page as it is first written.
void PreparePages(void* /*start*/, std::size_t /*bytes*/) noexcept {}

// A heap block's pages are not given back one by one here.
bool DiscardPages(char* /*start*/, std::size_t /*bytes*/) noexcept { return false; }

}  // namespace substitute
