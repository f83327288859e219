// SPDX-License-Identifier: Apache-2.0
#include "substitute/file_bytes.h"

#include <cstring>
#include <new>

#include "host/error.h"
#include "substitute/regular_file.h"
#include "substitute/tsq_file.h"
#include "substitute/tsq_reader.h"

namespace substitute {

void CannotReadFile(const std::string& path, const std::string& reason) {
  throw host::Error(kErrFileAccess, "Substitute host", "cannot read " + path + ": " + reason);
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
  bytes.data.reset(new (std::nothrow) char[size + padding]);
  if (!bytes.data) {
    throw OutOfMemoryReading(path);
  }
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
