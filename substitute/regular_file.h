// SPDX-License-Identifier: Apache-2.0
#pragma once
// A regular file opened for reading, on the system's own calls; the file
// reader reads drawings through it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace substitute {

// Throws host::Error 75: `path` cannot be read, for `reason`.
[[noreturn]] void CannotReadFile(const std::string& path, const std::string& reason);

class RegularFile {
 public:
  // Opens `path` for reading. Throws host::Error: 53 when there is no such
  // file; 75 with the system's reason when it cannot be opened, or when it
  // is no regular file (a folder, a device, a pipe: none of them is read).
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // The file's size when it was opened, in bytes.
  std::uint64_t Size() const { return size_; }
  // Reads up to `count` bytes into `into`; 0 at the end of the file.
  // Throws host::Error 75 with the system's reason.
  std::size_t Read(char* into, std::size_t count);

 private:
  std::string path_;
  std::intptr_t handle_;  // the system's handle of the open file
  std::uint64_t size_ = 0;
};

}  // namespace substitute
