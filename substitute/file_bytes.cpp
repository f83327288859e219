// SPDX-License-Identifier: Apache-2.0
#include "substitute/file_bytes.h"

#include <cstring>
#include <new>

#include "host/error.h"
#include "substitute/arena.h"
#include "substitute/memory_pages.h"
#include "substitute/regular_file.h"
#include "substitute/tsq_file.h"
#include "substitute/tsq_reader.h"

namespace substitute {

void CannotReadFile(const std::string& path, const std::string& reason) {
  throw host::Error(kErrFileAccess, "Substitute host", "cannot read " + path + ": " + reason);
}

namespace {
// From this size on, a file is read into a block of its own, which can take
// the system's large pages; a smaller one into memory of the heap, which
// reading many small files uses again.
constexpr std::size_t kOwnBlockFrom = std::size_t{2} << 20;
}  // namespace

void FileMemoryEnd::operator()(char* memory) const noexcept {
  if (block_bytes == 0) {
    delete[] memory;
  } else {
    model::GiveBackArenaBlock(memory, block_bytes);
  }
}

FileBytes ReadFileBytes(const std::string& path, std::size_t padding, std::size_t max_size) {
  if (path.find('\0') != std::string::npos) {
    throw host::Error(host::kErrFileNotFound, "Substitute host",
                      "File not found: the path holds a NUL character");
  }
  RegularFile file(path);
  if (file.Size() > max_size) {
    CannotReadFile(path, "it is " + std::to_string(file.Size()) + " bytes, more than the " +
                             std::to_string(max_size) + " this program reads");
  }
  const auto size = static_cast<std::size_t>(file.Size());
  FileBytes bytes;
  if (size + padding >= kOwnBlockFrom) {
    try {
      bytes.data = {static_cast<char*>(model::TakeArenaBlock(size + padding)),
                    FileMemoryEnd{size + padding}};
    } catch (const std::bad_alloc&) {
      throw OutOfMemoryReading(path);
    }
    // The block is about to be filled: its pages are given at once,
    // rather than one fault at a time as the reads reach them.
    PreparePages(bytes.data.get(), size);
  } else {
    bytes.data.reset(new (std::nothrow) char[size + padding]);
    if (!bytes.data) {
      throw OutOfMemoryReading(path);
    }
  }
  // The buffer is about to be filled: its pages are given at once, rather
  // than one fault at a time as the reads reach them.
  PreparePages(bytes.data.get(), size);
  // A file that shrinks meanwhile is read as far as it goes; one that grows
  // is read to the size it had.
  while (bytes.size < size) {
    const std::size_t got = file.Read(bytes.data.get() + bytes.size, size - bytes.size);
    if (got == 0) break;
    bytes.size += got;
  }
  std::memset(bytes.data.get() + bytes.size, 0, padding);
  return bytes;
}

}  // namespace substitute
