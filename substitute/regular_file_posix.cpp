// SPDX-License-Identifier: Apache-2.0
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/error.h"
#include "substitute/regular_file.h"

namespace substitute {

RegularFile::RegularFile(const std::string& path) : path_(path) {
  // Without blocking: a pipe nobody writes to would wait for ever. Only a
  // regular file is read, so the flag changes nothing for what is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      throw host::Error(host::kErrFileNotFound, "Substitute host", "File not found: " + path);
    }
    CannotReadFile(path, std::strerror(error));
  }
  handle_ = fd;
  struct stat info {};
  const char* refusal = nullptr;
  if (::fstat(fd, &info) != 0) {
    refusal = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    refusal = "it is a folder";
  } else if (!S_ISREG(info.st_mode)) {
    // A device could be read for ever (/dev/zero).
    refusal = "it is not a file";
  }
  if (refusal != nullptr) {
    const std::string reason = refusal;
    ::close(fd);
    CannotReadFile(path, reason);
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile() { ::close(static_cast<int>(handle_)); }

std::size_t RegularFile::Read(char* into, std::size_t count) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), into, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) CannotReadFile(path_, std::strerror(errno));
  }
}

}  // namespace substitute
