// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading a whole regular file into memory, with room after its bytes for
// parsers that read a little past the end.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace substitute {

// The memory of a file's bytes: a large file's is a block of its own from
// the system (model::TakeArenaBlock), a small one's comes from the heap.
struct FileMemoryEnd {
  std::size_t block_bytes = 0;  // the block's size; 0 for the heap
  void operator()(char* memory) const noexcept;
};

struct FileBytes {
  // size bytes of the file, then the padding, zeroed
  std::unique_ptr<char[], FileMemoryEnd> data;
  std::size_t size = 0;

  std::string_view Text() const { return {data.get(), size}; }
};

// The contents of the regular file at `path` followed by `padding` zero
// bytes. Throws host::Error: 53 when there is no such file (or the path
// holds a NUL); 75 when it cannot be opened or read (with the system's
// reason, such as a loop of symbolic links or a missing permission), is no
// regular file (a folder, a device, a pipe: none of them is read), or is
// larger than `max_size` bytes; 7 when there is not memory enough for it.
FileBytes ReadFileBytes(const std::string& path, std::size_t padding, std::size_t max_size);

}  // namespace substitute
