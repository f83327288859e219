// SPDX-License-Identifier: Apache-2.0
#include "substitute/arena.h"

#include <algorithm>

namespace substitute::model {

namespace {
// The smallest block: a drawing made in memory by a test or a front end
// takes little, and one page more is no cost.
constexpr std::size_t kSmallestBlock = 64 * 1024;
// Above this, a block grows by this much at a time rather than doubling.
constexpr std::size_t kLargestGrowth = std::size_t{1} << 30;
}  // namespace

Arena::~Arena() {
  for (const Block& block : blocks_) GiveBackArenaBlock(block.start, block.size);
}

std::size_t Arena::Reserved() const {
  std::size_t bytes = 0;
  for (const Block& block : blocks_) bytes += block.size;
  return bytes;
}

void* Arena::AllocateInNewBlock(std::size_t bytes) {
  const std::size_t size = std::max({next_size_, kSmallestBlock, bytes});
  blocks_.reserve(blocks_.size() + 1);  // before the block: nothing to undo
  void* start = TakeArenaBlock(size);
  blocks_.push_back({start, size});
  next_ = static_cast<char*>(start);
  end_ = next_ + size;
  next_size_ = size + std::min(size, kLargestGrowth);
  void* taken = next_;  // a block is aligned for anything
  next_ += bytes;
  return taken;
}

}  // namespace substitute::model
