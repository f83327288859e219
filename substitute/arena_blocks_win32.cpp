// SPDX-License-Identifier: Apache-2.0
#include <new>

#include "substitute/arena.h"
#include "windows/services/windows_header.h"

namespace substitute::model {

// Committed, not touched: the system gives a page when it is first written.
void* TakeArenaBlock(std::size_t bytes) {
  void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void GiveBackArenaBlock(void* block, std::size_t /*bytes*/) noexcept {
  ::VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace substitute::model
