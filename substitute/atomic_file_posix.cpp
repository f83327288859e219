// SPDX-License-Identifier: Apache-2.0
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "host/error.h"
#include "substitute/atomic_file.h"
#include "substitute/tsq_file.h"

namespace substitute {

namespace {

namespace fs = std::filesystem;

// Links followed before a chain counts as a loop, as the kernel's limit.
constexpr int kMaxLinksFollowed = 40;

// What a save is about: the name the caller gave and the file it names.
struct SaveTarget {
  std::string given;
  std::string file;    // `given` with its symbolic links followed
  std::string folder;  // the real folder of `file`, no link in it
  std::string name;
  bool through_link = false;  // whether `given` itself is a symbolic link

  // The file as messages name it.
  std::string Shown() const { return through_link ? given + " (the file " + file + ")" : given; }
};

[[noreturn]] void Fail(const SaveTarget& target, const std::string& step, int error) {
  throw host::Error(kErrFileAccess, "Substitute host",
                    "cannot save " + target.Shown() + ": " + step + ": " + std::strerror(error));
}

// A save refused for what the file is, not for a failed call.
[[noreturn]] void Refuse(const SaveTarget& target, const std::string& reason) {
  throw host::Error(kErrFileAccess, "Substitute host",
                    "cannot save " + target.Shown() + ": " + reason);
}

[[noreturn]] void Fail(const std::string& path, const std::string& step, int error) {
  Fail(SaveTarget{path, path, {}, {}, false}, step, error);
}

// The folder `folder` as the kernel finds it: every symbolic link on the
// way followed, so that a ".." after a link steps out of the folder the
// link names, not out of the link's own folder.
std::string RealFolder(const SaveTarget& target, const std::string& folder) {
  char* real = ::realpath(folder.c_str(), nullptr);
  if (real == nullptr) Fail(target, "cannot find the folder " + folder, errno);
  std::string resolved(real);
  std::free(real);
  return resolved;
}

// Finds the file `path` names, the way the kernel does: the folder part
// resolved by the kernel itself, then the last part followed link by link,
// each link read relative to the real folder it lies in. Working the link
// out as text instead would fold "d/.." before "d" is followed and save
// over a file the name does not point to.
SaveTarget ResolveTarget(const std::string& path) {
  SaveTarget target{path, path, {}, {}, false};
  std::string current = path;
  for (int followed = 0;; ++followed) {
    const fs::path name_of_file = fs::path(current).filename();
    if (name_of_file.empty() || name_of_file == "." || name_of_file == "..") {
      Refuse(target, "it is not a file");
    }
    const fs::path parent = fs::path(current).parent_path();
    target.folder = RealFolder(target, parent.empty() ? "." : parent.string());
    target.name = name_of_file.string();
    target.file = (target.folder == "/" ? "" : target.folder) + "/" + target.name;
    target.through_link = followed > 0;

    struct stat status {};
    if (::lstat(target.file.c_str(), &status) != 0) {
      if (errno != ENOENT) Fail(target, "cannot look at the file", errno);
      break;  // a new file
    }
    if (!S_ISLNK(status.st_mode)) break;
    if (followed == kMaxLinksFollowed) Fail(path, "cannot follow the link", ELOOP);
    std::vector<char> buffer(static_cast<std::size_t>(std::max<off_t>(status.st_size, 255)) + 1);
    const ssize_t length = ::readlink(target.file.c_str(), buffer.data(), buffer.size());
    if (length < 0) Fail(target, "cannot read the link", errno);
    const std::string points_to(buffer.data(), static_cast<std::size_t>(length));
    current = !points_to.empty() && points_to.front() == '/' ? points_to
                                                             : target.folder + "/" + points_to;
  }
  return target;
}

// Our temporary files are ".NAME.PID.SUFFIX" beside the file, so that a
// later save can tell its own leftovers (a dead PID) from a save under way.
std::string TemporaryPrefix(const SaveTarget& target) { return "." + target.name + "."; }

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(6, 'x');
  for (char& c : suffix) c = kLetters[pick(generator)];
  return suffix;
}

// Removes the temporary files of saves of this file by processes that are
// gone. Leftovers of a save under way, or that cannot be removed, stay.
void RemoveStaleTemporaries(const SaveTarget& target) {
  DIR* folder = ::opendir(target.folder.c_str());
  if (folder == nullptr) return;
  const std::string prefix = TemporaryPrefix(target);
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || rest.size() - dot - 1 != 6) continue;
    pid_t pid = 0;
    bool digits = true;
    for (char c : rest.substr(0, dot)) {
      if (c < '0' || c > '9' || pid > 100'000'000) {
        digits = false;
        break;
      }
      pid = pid * 10 + (c - '0');
    }
    if (!digits || pid <= 0) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(name);
  }
  ::closedir(folder);
  for (const std::string& name : stale) ::unlink((target.folder + "/" + name).c_str());
}

// The temporary file of one save: unnamed until it is linked into the
// folder, or named from the start. Closed, and removed unless it took the
// file's place, when it goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const SaveTarget& target) : target_(target) {}
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Create(bool named) {
    if (!named) {
      fd_ = ::open(target_.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (fd_ >= 0) return;
      // File systems without unnamed files say so in one of these ways.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        Fail(target_, "cannot create a temporary file in " + target_.folder, errno);
      }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = NewName();
      fd_ = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      if (fd_ >= 0) {
        name_ = name;
        return;
      }
      if (errno != EEXIST) break;
    }
    Fail(target_, "cannot create a temporary file in " + target_.folder, errno);
  }

  int fd() const { return fd_; }

  // Gives the unnamed file a name in the folder, for the rename.
  void Link() {
    if (!name_.empty()) return;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = NewName();
      // Without /proc, linking by descriptor needs a privilege.
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
        name_ = name;
        return;
      }
      if (errno != EEXIST) break;
    }
    Fail(target_, "cannot give the temporary file a name in " + target_.folder, errno);
  }

  void Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) Fail(target_, "cannot close the temporary file", errno);
  }

  void Replace() {
    if (std::rename(name_.c_str(), target_.file.c_str()) != 0) {
      Fail(target_, "cannot replace the file", errno);
    }
    name_.clear();
  }

 private:
  std::string NewName() const {
    return target_.folder + "/" + TemporaryPrefix(target_) + std::to_string(::getpid()) + "." +
           RandomSuffix();
  }

  const SaveTarget& target_;
  int fd_ = -1;
  std::string name_;
};

// While it lives, a write past the file-size limit fails with EFBIG in
// this thread instead of ending the process with SIGXFSZ; the signal such
// a write raised is taken away before the thread's mask is restored.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &signal_, &previous_);
  }
  ~FileSizeSignalHeld() {
    if (sigismember(&previous_, SIGXFSZ)) return;
    sigset_t pending;
    if (::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ)) {
      const timespec now{};
      ::sigtimedwait(&signal_, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t signal_;
  sigset_t previous_;
};

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Gives the temporary file the old file's owner, group and mode. The owner
// only where the system allows it (changing it needs privileges); the
// group where the user belongs to it. The mode last: a change of owner
// clears the set-id bits.
void TakeOverAttributes(const SaveTarget& target, int fd, const struct stat* old_file) {
  if (old_file != nullptr &&
      (old_file->st_uid != ::geteuid() || old_file->st_gid != ::getegid()) &&
      ::fchown(fd, old_file->st_uid, old_file->st_gid) != 0) {
    if (errno != EPERM) Fail(target, "cannot give the file its owner", errno);
    if (::fchown(fd, static_cast<uid_t>(-1), old_file->st_gid) != 0 && errno != EPERM) {
      Fail(target, "cannot give the file its group", errno);
    }
  }
  const mode_t mode = old_file != nullptr ? (old_file->st_mode & 07777) : NewFileMode();
  if (::fchmod(fd, mode) != 0) Fail(target, "cannot set permissions", errno);
}

// The name under which the kernel keeps a file's access control list.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// The names of the extended attributes of `file`, the access control list
// among them.
std::vector<std::string> AttributeNames(const SaveTarget& target) {
  for (;;) {
    const ssize_t size = ::llistxattr(target.file.c_str(), nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return {};
      Fail(target, "cannot read the file's extended attributes", errno);
    }
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::llistxattr(target.file.c_str(), names.data(), names.size());
    if (got < 0 && errno == ERANGE) continue;  // attributes were added meanwhile
    if (got < 0) Fail(target, "cannot read the file's extended attributes", errno);
    std::vector<std::string> result;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      result.emplace_back(names.data() + at);
      at += result.back().size() + 1;
    }
    return result;
  }
}

std::string AttributeValue(const SaveTarget& target, const std::string& name) {
  for (;;) {
    const ssize_t size = ::lgetxattr(target.file.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) Fail(target, "cannot read the extended attribute " + name, errno);
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::lgetxattr(target.file.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) Fail(target, "cannot read the extended attribute " + name, errno);
    value.resize(static_cast<std::size_t>(got));
    return value;
  }
}

// Gives the temporary file the old file's extended attributes, its access
// control list among them, so that no user or group named in the list
// loses or gains access. Set after the mode, as the list's mask then
// becomes the group bits again. An attribute that cannot be kept refuses
// the save rather than change who may read the drawing. A list the new
// file inherited from its folder, where the old file had none, is taken
// away: it would widen the old file's permissions.
void TakeOverExtendedAttributes(const SaveTarget& target, int fd) {
  const std::vector<std::string> names = AttributeNames(target);
  for (const std::string& name : names) {
    const std::string value = AttributeValue(target, name);
    std::string present(value.size() + 1, '\0');  // one byte more: a longer value differs
    const ssize_t present_size = ::fgetxattr(fd, name.c_str(), present.data(), present.size());
    if (present_size >= 0 &&
        std::string_view(present.data(), static_cast<std::size_t>(present_size)) == value) {
      continue;  // the new file has it already, as a label its folder gives
    }
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
      Fail(target, "cannot keep the extended attribute " + name + " on the new file", errno);
    }
  }
  if (std::find(names.begin(), names.end(), kAccessAcl) == names.end() &&
      ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
    Fail(target, "cannot take away the access control list the new file inherited", errno);
  }
}

// Writes to `fd` what `produce` hands to its sink.
void WriteAll(const SaveTarget& target, int fd,
              const std::function<void(const ByteSink&)>& produce,
              const AtomicWriteOptions& options) {
  FileSizeSignalHeld held;
  std::size_t written = 0;  // of the whole file
  const ByteSink sink = [&](std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
      std::size_t chunk = contents.size() - done;
      if (options.fail_after_bytes) {
        if (written >= *options.fail_after_bytes) Fail(target, "write failed", ENOSPC);
        chunk = std::min(chunk, *options.fail_after_bytes - written);
      }
      const ssize_t result = ::write(fd, contents.data() + done, chunk);
      if (result < 0) {
        if (errno == EINTR) continue;
        if (errno == EFBIG) {
          Fail(target, "write failed: the file would exceed the file-size limit", errno);
        }
        Fail(target, "write failed", errno);
      }
      done += static_cast<std::size_t>(result);
      written += static_cast<std::size_t>(result);
    }
  };
  produce(sink);
}

}  // namespace

void WriteFileAtomically(const std::string& path,
                         const std::function<void(const ByteSink&)>& produce,
                         const AtomicWriteOptions& options) {
  const SaveTarget target = ResolveTarget(path);

  struct stat old_file {};
  const bool replacing = ::stat(target.file.c_str(), &old_file) == 0;
  // A pipe or a device would be replaced by a plain file, and the file
  // system object the name stood for lost.
  if (replacing && !S_ISREG(old_file.st_mode)) Refuse(target, "it is not a file");
  // The folder's permissions would allow the rename; the file's own say
  // whether this user may change it.
  if (replacing && ::faccessat(AT_FDCWD, target.file.c_str(), W_OK, AT_EACCESS) != 0) {
    Fail(target, "the file is not writable for this user", errno);
  }

  RemoveStaleTemporaries(target);
  TemporaryFile temporary(target);
  temporary.Create(options.named_temporary);
  TakeOverAttributes(target, temporary.fd(), replacing ? &old_file : nullptr);
  if (replacing) TakeOverExtendedAttributes(target, temporary.fd());
  WriteAll(target, temporary.fd(), produce, options);
  if (::fsync(temporary.fd()) != 0) Fail(target, "cannot flush to disk", errno);
  temporary.Link();
  temporary.Close();
  temporary.Replace();

  // Makes the rename itself durable; a failure here leaves a complete file.
  const int folder_fd = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
}

}  // namespace substitute
