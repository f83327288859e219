#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "host/error.h"
#include "substitute/file_bytes.h"
#include "substitute/tsq_file.h"
#include "substitute/tsq_reader.h"

namespace substitute {

namespace {

constexpr char kSource[] = "Substitute host";

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason) {
  throw host::Error(kErrFileAccess, kSource, "cannot read " + path + ": " + reason);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t padding, std::size_t max_size) {
  if (path.find('\0') != std::string::npos) {
    throw host::Error(host::kErrFileNotFound, kSource,
                      "File not found: the path holds a NUL character");
  }
  // Without blocking: a pipe nobody writes to would wait for ever. Only a
  // regular file is read, so the flag changes nothing for what is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      throw host::Error(host::kErrFileNotFound, kSource, "File not found: " + path);
    }
    CannotRead(path, std::strerror(error));
  }
  const Descriptor file(fd);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) CannotRead(path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) CannotRead(path, "it is a folder");
  // A device could be read for ever (/dev/zero).
  if (!S_ISREG(info.st_mode)) CannotRead(path, "it is not a file");
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > max_size) {
    CannotRead(path, "it is " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(max_size) + " this program reads");
  }
  FileBytes bytes;
  bytes.data.reset(new (std::nothrow) char[size + padding]);
  if (!bytes.data) {
    throw OutOfMemoryReading(path);
  }
  // A file that shrinks meanwhile is read as far as it goes; one that grows
  // is read to the size it had.
  while (bytes.size < size) {
    const ssize_t got = ::read(file.get(), bytes.data.get() + bytes.size, size - bytes.size);
    if (got < 0) {
      if (errno == EINTR) continue;
      CannotRead(path, std::strerror(errno));
    }
    if (got == 0) break;
    bytes.size += static_cast<std::size_t>(got);
  }
  std::memset(bytes.data.get() + bytes.size, 0, padding);
  return bytes;
}

}  // namespace substitute
