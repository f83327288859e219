// SPDX-License-Identifier: Apache-2.0
#include <sys/mman.h>

#include <new>

#include "substitute/arena.h"
#include "substitute/memory_pages.h"

namespace substitute::model {

void* TakeArenaBlock(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  // A drawing of a million objects is then first touched in a few hundred
  // faults instead of tens of thousands, while the system has large pages
  // at hand.
  AdviseLargePages(block, bytes);
  return block;
}

void GiveBackArenaBlock(void* block, std::size_t bytes) noexcept { ::munmap(block, bytes); }

}  // namespace substitute::model
