// SPDX-License-Identifier: Apache-2.0
#include <sys/mman.h>

#include <new>

#include "substitute/arena.h"

namespace substitute::model {

namespace {
// Blocks of this size or more ask for the system's large pages: a drawing
// of a million objects is then first touched in a few hundred faults
// instead of tens of thousands.
constexpr std::size_t kLargePage = 2 * 1024 * 1024;
}  // namespace

void* TakeArenaBlock(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  // Advice only: a system without large pages gives small ones.
  if (bytes >= kLargePage) ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

void GiveBackArenaBlock(void* block, std::size_t bytes) noexcept { ::munmap(block, bytes); }

}  // namespace substitute::model
