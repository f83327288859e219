// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <atomic>
#include <filesystem>

#include "host/error.h"
#include "substitute/atomic_file.h"
#include "substitute/tsq_file.h"
#include "windows/services/system_error.h"
#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace substitute {

namespace {

using platform::win32::Widen;

// Throws the one error type that every failed step here ends in, so callers see the target path,
// the step and the system's text together. Being noreturn, it lets the checks below go on without
// an else branch.
[[noreturn]] void Fail(const std::string& path, const std::string& step, DWORD error) {
  throw host::Error(
      kErrFileAccess, "Substitute host",
      "cannot save " + path + ": " + step + ": " + platform::win32::SystemErrorText(error));
}

// Closes and deletes the temporary file unless it was moved into place.
class TemporaryFile {
 public:
  TemporaryFile(HANDLE handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
  ~TemporaryFile() {
    // Closing comes before deleting: the file is opened with no sharing, so Windows would refuse
    // the delete while this handle is open. After Close() the handle is invalid and only the
    // delete is left to do.
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (!kept_) ::DeleteFileW(path_.c_str());
  }
  // Copying is barred because two owners would close one handle twice and delete the file under
  // each other.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  HANDLE handle() const { return handle_; }
  const std::wstring& path() const { return path_; }
  bool Close() {
    const bool closed = ::CloseHandle(handle_) != 0;
    // The handle is forgotten even when closing failed, so the destructor does not close it a
    // second time.
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }
  void Keep() { kept_ = true; }

 private:
  HANDLE handle_;
  std::wstring path_;
  bool kept_ = false;
};

// A new file beside `target` that no other writer has: its name carries the
// process id and a counter, and CREATE_NEW refuses a name already taken.
TemporaryFile CreateTemporaryBeside(const std::string& path, const std::wstring& target) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path target_path(target);
  std::filesystem::path folder = target_path.parent_path();
  for (int attempt = 0;; ++attempt) {
    // For the target "a.txt" in process 42 with the counter at 0 the name is ".a.txt.42-0". The
    // counter moves on with each attempt, so a retry tries a different name.
    const std::wstring name = L"." + target_path.filename().wstring() + L"." +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(counter++);
    const std::wstring temporary = folder.empty() ? name : (folder / name).wstring();
    HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    // The object is built directly in the caller's variable, which is why returning it works
    // without a copy or move constructor.
    if (handle != INVALID_HANDLE_VALUE) return TemporaryFile(handle, temporary);
    const DWORD error = ::GetLastError();
    // Only a taken name is worth another try. Other errors end the loop at once, and attempt 100,
    // the 101st try, ends it in any case.
    if (error != ERROR_FILE_EXISTS || attempt == 100) {
      Fail(path,
           "cannot create a temporary file in " +
               (folder.empty() ? std::string(".") : platform::win32::Narrow(folder.wstring())),
           error);
    }
  }
}

}  // namespace

// Windows has no unnamed files and no symbolic links to follow here: the
// bytes always go through a named temporary file beside the target.
void WriteFileAtomically(const std::string& path,
                         const std::function<void(const ByteSink&)>& produce,
                         const AtomicWriteOptions& options) {
  const std::wstring target = Widen(path);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  // A target that does not exist yet gives INVALID_FILE_ATTRIBUTES and passes. A read-only one is
  // refused before any temporary file is made.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    Fail(path, "the file is not writable for this user", ERROR_ACCESS_DENIED);
  }
  // From here on an exception, also one thrown by `produce`, removes the temporary file through
  // its destructor and leaves the target as it was.
  TemporaryFile temporary = CreateTemporaryBeside(path, target);

  std::size_t written = 0;
  produce([&](std::string_view bytes) {
    while (!bytes.empty()) {
      // At most 1 MiB goes out per call, so the cast of the size to DWORD below loses nothing.
      std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 20);
      if (options.fail_after_bytes) {
        // With a limit of 10 and 16 bytes to write, the first round is cut to 10 bytes and the
        // second fails here. Exactly 10 bytes succeed, and a limit of 0 fails on the first byte.
        if (written >= *options.fail_after_bytes) Fail(path, "write failed", ERROR_DISK_FULL);
        chunk = std::min(chunk, *options.fail_after_bytes - written);
      }
      DWORD count = 0;
      if (!::WriteFile(temporary.handle(), bytes.data(), static_cast<DWORD>(chunk), &count,
                       nullptr)) {
        Fail(path, "write failed", ::GetLastError());
      }
      written += count;
      // Advances by what was really written, so a short write is continued by the next round.
      bytes.remove_prefix(count);
    }
  });
  if (!::FlushFileBuffers(temporary.handle())) {
    Fail(path, "cannot flush to disk", ::GetLastError());
  }
  // The file must be closed before the move, since its handle shares no access and would block the
  // rename.
  if (!temporary.Close()) Fail(path, "cannot close the temporary file", ::GetLastError());
  // Write-through: the call returns once the move is on the disk.
  if (!::MoveFileExW(temporary.path().c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail(path, "cannot replace the file", ::GetLastError());
  }
  // The temporary name no longer belongs to this writer once the move is done, so the destructor
  // must not delete it.
  temporary.Keep();
}

}  // namespace substitute
