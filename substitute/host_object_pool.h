// SPDX-License-Identifier: Apache-2.0
#pragma once
// The host objects of one kind of a document's items (graphic objects,
// sheets, sets, attributes), made one after the other in a few large
// blocks, and ended together when the document's last host object is let
// go. Their addresses stay put, so each stays the host object of its item.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "substitute/arena.h"
#include "substitute/memory_pages.h"

namespace substitute::detail {

template <class T>
class HostObjectPool {
 public:
  HostObjectPool() = default;
  HostObjectPool(const HostObjectPool&) = delete;
  HostObjectPool& operator=(const HostObjectPool&) = delete;
  ~HostObjectPool() {
    for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
      for (std::size_t i = chunk->used; i-- > 0;) chunk->items[i].~T();
    }
  }

  // Makes room for `count` more host objects in one block, for a caller
  // that is about to make that many (a sheet listing its objects).
  void Reserve(std::size_t count) {
    if (!chunks_.empty()) {
      const Chunk& last = chunks_.back();
      const std::size_t room = last.capacity - last.used;
      if (room >= count) return;
      count -= room;
    }
    next_capacity_ = std::max(next_capacity_, count);
    reserved_ = count;
  }

  template <class... Args>
  T* Make(Args&&... args) {
    if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) AddChunk();
    Chunk& chunk = chunks_.back();
    T* made = new (chunk.items + chunk.used) T(std::forward<Args>(args)...);
    ++chunk.used;
    return made;
  }

 private:
  static constexpr std::size_t kFirstChunk = 16;

  struct Chunk {
    T* items;
    std::size_t used;
    std::size_t capacity;
  };

  void AddChunk() {
    chunks_.reserve(chunks_.size() + 1);  // before the block: nothing to undo
    const std::size_t capacity = next_capacity_;
    void* block = memory_.Allocate(capacity * sizeof(T), alignof(T));
    // The room a caller reserved is about to be filled: its pages are
    // given at once.
    PreparePages(block, std::min(capacity, reserved_) * sizeof(T));
    reserved_ = 0;
    chunks_.push_back({static_cast<T*>(block), 0, capacity});
    next_capacity_ = 2 * capacity;
    memory_.Expect(next_capacity_ * sizeof(T));
  }

  model::Arena memory_;
  std::vector<Chunk> chunks_;
  std::size_t next_capacity_ = kFirstChunk;
  std::size_t reserved_ = 0;  // host objects about to be made, by Reserve
};

}  // namespace substitute::detail
