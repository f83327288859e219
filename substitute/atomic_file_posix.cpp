#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/error.h"
#include "substitute/atomic_file.h"
#include "substitute/tsq_file.h"

namespace substitute {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& step, int error) {
  throw host::Error(kErrFileAccess, "Substitute host",
                    "cannot save " + path + ": " + step + ": " + std::strerror(error));
}

// Closes and removes the temporary file unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  void Keep() { kept_ = true; }

 private:
  int fd_;
  std::string path_;
  bool kept_ = false;
};

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view contents,
                         const AtomicWriteOptions& options) {
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) Fail(path, "cannot create a temporary file in " + folder.string(), errno);
  TemporaryFile temporary(fd, name.data());

  struct stat old_file {};
  const mode_t mode =
      ::stat(path.c_str(), &old_file) == 0 ? (old_file.st_mode & 07777) : NewFileMode();
  if (::fchmod(temporary.fd(), mode) != 0) Fail(path, "cannot set permissions", errno);

  std::size_t written = 0;
  while (written < contents.size()) {
    std::size_t chunk = contents.size() - written;
    if (options.fail_after_bytes) {
      if (written >= *options.fail_after_bytes) Fail(path, "write failed", ENOSPC);
      chunk = std::min(chunk, *options.fail_after_bytes - written);
    }
    const ssize_t result = ::write(temporary.fd(), contents.data() + written, chunk);
    if (result < 0) {
      if (errno == EINTR) continue;
      Fail(path, "write failed", errno);
    }
    written += static_cast<std::size_t>(result);
  }
  if (::fsync(temporary.fd()) != 0) Fail(path, "cannot flush to disk", errno);
  if (temporary.Close() != 0) Fail(path, "cannot close the temporary file", errno);
  if (std::rename(temporary.path().c_str(), path.c_str()) != 0) {
    Fail(path, "cannot replace the file", errno);
  }
  temporary.Keep();

  // Makes the rename itself durable; a failure here leaves a complete file.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
}

}  // namespace substitute
