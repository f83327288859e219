// SPDX-License-Identifier: Apache-2.0
#include "substitute/arena.h"

#include <algorithm>

#include "substitute/memory_pages.h"

namespace substitute::model {

namespace {
// The smallest block: a drawing made in memory by a test or a front end
// takes little, and one page more is no cost.
constexpr std::size_t kSmallestBlock = 64 * 1024;
// Above this, a block grows by this much at a time rather than doubling.
constexpr std::size_t kLargestGrowth = std::size_t{1} << 30;
// The pages of a block made ready at a time, as the arena comes to hand
// them out: a block larger than its use (the first is as large as the file
// read) takes no memory beyond it.
constexpr std::size_t kPreparedStep = std::size_t{4} << 20;
}  // namespace

Arena::~Arena() {
  for (const Block& block : blocks_) GiveBackArenaBlock(block.start, block.size);
}

std::size_t Arena::Reserved() const {
  std::size_t bytes = 0;
  for (const Block& block : blocks_) bytes += block.size;
  return bytes;
}

void* Arena::AllocateBeyond(std::size_t bytes, std::size_t skip) {
  if (static_cast<std::size_t>(block_end_ - next_) < skip + bytes) return AllocateInNewBlock(bytes);
  // The next step of the block made ready, or as much as the request needs
  // if that is more; of a request larger than a step, the first step.
  const std::size_t needed = skip + bytes - static_cast<std::size_t>(end_ - next_);
  const std::size_t room = static_cast<std::size_t>(block_end_ - end_);
  const std::size_t added = std::min(std::max(kPreparedStep, needed), room);
  PreparePages(end_, std::min(added, kPreparedStep));
  end_ += added;
  void* taken = next_ + skip;
  next_ += skip + bytes;
  return taken;
}

void* Arena::AllocateInNewBlock(std::size_t bytes) {
  const std::size_t size = std::max({next_size_, kSmallestBlock, bytes});
  blocks_.reserve(blocks_.size() + 1);  // before the block: nothing to undo
  void* start = TakeArenaBlock(size);
  blocks_.push_back({start, size});
  next_ = static_cast<char*>(start);  // a block is aligned for anything
  end_ = next_;
  block_end_ = next_ + size;
  next_size_ = size + std::min(size, kLargestGrowth);
  return AllocateBeyond(bytes, 0);
}

}  // namespace substitute::model
