// SPDX-License-Identifier: Apache-2.0
#pragma once
// Memory for the items of one drawing, or for the host objects of one
// document: handed out from a few large blocks in the order it is asked
// for, never given back one piece at a time, and released all at once when
// the arena goes. A drawing of a million objects then costs a few blocks
// instead of a million, and closing it frees them in one step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace substitute::model {

class Arena {
 public:
  // The first block is at least `first_block` bytes; each later one twice
  // the size of the one before, or what one request needs.
  explicit Arena(std::size_t first_block = 0) noexcept : next_size_(first_block) {}
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // `bytes` aligned to `alignment` (a power of two, at most the alignment
  // of std::max_align_t); throws std::bad_alloc when the system has none.
  void* Allocate(std::size_t bytes, std::size_t alignment) {
    const std::size_t skip =
        (alignment - reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
    if (static_cast<std::size_t>(end_ - next_) < skip + bytes) return AllocateBeyond(bytes, skip);
    void* taken = next_ + skip;
    next_ += skip + bytes;
    return taken;
  }
  // Makes the next block at least `bytes`, for a caller that knows how much
  // it is about to ask for (the reader, from the size of the file). Memory
  // of a block that is never asked for is not touched, and the system
  // gives it no page.
  void Expect(std::size_t bytes) noexcept {
    if (bytes > next_size_) next_size_ = bytes;
  }

  // The bytes of every block taken from the system, for tests and benchmarks.
  std::size_t Reserved() const;

 private:
  struct Block {
    void* start;
    std::size_t size;
  };
  // For a request past end_: the block's next pages made ready (given by
  // the system in one call, not one fault at a time), or a new block.
  void* AllocateBeyond(std::size_t bytes, std::size_t skip);
  void* AllocateInNewBlock(std::size_t bytes);

  std::vector<Block> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;        // of the pages made ready in the block
  char* block_end_ = nullptr;  // of the block
  std::size_t next_size_;
};

// The blocks an arena takes from the system and gives back (arena_blocks_*.cpp).
// A block comes zeroed, its pages given by the system when first touched.
void* TakeArenaBlock(std::size_t bytes);
void GiveBackArenaBlock(void* block, std::size_t bytes) noexcept;

// The owner of an item made in an arena, or on the heap when it has none:
// ends the item, and gives its memory back only when it came from the heap
// (an arena's goes with the arena). Converts from std::default_delete, so
// an item made with std::make_unique can join a list of items.
struct ItemEnd {
  Arena* arena = nullptr;

  ItemEnd() noexcept = default;
  explicit ItemEnd(Arena* from) noexcept : arena(from) {}
  template <class T>
  ItemEnd(std::default_delete<T> /*heap*/) noexcept {}  // NOLINT(google-explicit-constructor)

  template <class T>
  void operator()(T* item) const noexcept {
    if (arena != nullptr) {
      item->~T();
    } else {
      delete item;
    }
  }
};

// An item that lives in an arena or on the heap. An item from an arena
// must not outlive the arena: one taken out of its list is ended before its
// drawing is.
template <class T>
using Owned = std::unique_ptr<T, ItemEnd>;

// A new item of type T in `arena`, or on the heap when `arena` is none.
template <class T, class... Args>
Owned<T> MakeItem(Arena* arena, Args&&... args) {
  if (arena == nullptr) return Owned<T>(new T(std::forward<Args>(args)...), ItemEnd());
  void* memory = arena->Allocate(sizeof(T), alignof(T));
  return Owned<T>(new (memory) T(std::forward<Args>(args)...), ItemEnd(arena));
}

// An allocator for the lists inside items: from the item's arena, or the
// heap when there is none. Memory given back to an arena stays in it until
// the arena goes.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  ArenaAllocator() noexcept = default;
  explicit ArenaAllocator(Arena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : arena_(other.arena()) {}

  T* allocate(std::size_t count) {
    if (arena_ == nullptr) return std::allocator<T>().allocate(count);
    return static_cast<T*>(arena_->Allocate(count * sizeof(T), alignof(T)));
  }
  void deallocate(T* items, std::size_t count) noexcept {
    if (arena_ == nullptr) std::allocator<T>().deallocate(items, count);
  }
  Arena* arena() const noexcept { return arena_; }

  template <class U>
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator<U>& b) noexcept {
    return a.arena() == b.arena();
  }

 private:
  Arena* arena_ = nullptr;
};

}  // namespace substitute::model
