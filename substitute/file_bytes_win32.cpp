/*
 * Reads a whole file through the Win32 API into a buffer with zeroed padding behind it. The path
 * is opened first, and folders, things not on disk and files over the limit are refused before
 * memory is taken. Failures of the system calls become host::Error, with a missing file told apart
 * from the rest.
 */
#include <cstring>
#include <new>

#include "host/error.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_header.h"
#include "substitute/file_bytes.h"
#include "substitute/tsq_file.h"
#include "substitute/tsq_reader.h"

namespace substitute {

namespace {

constexpr char kSource[] = "Substitute host";

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason) {
  throw host::Error(kErrFileAccess, kSource, "cannot read " + path + ": " + reason);
}

// Owns an open handle and closes it on each way out, throws included. It must be given a valid
// handle, and a copy would close the same one twice.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { ::CloseHandle(handle_); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t padding, std::size_t max_size) {
  if (path.find('\0') != std::string::npos) {
    throw host::Error(host::kErrFileNotFound, kSource,
                      "File not found: the path holds a NUL character");
  }
  // Backup semantics open a folder too, so that it is named as one.
  HANDLE handle = ::CreateFileW(platform::win32::Widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // CreateFileW reports failure with this value, not with null.
  if (handle == INVALID_HANDLE_VALUE) {
    // Fetched at once, since later system calls can overwrite it.
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      throw host::Error(host::kErrFileNotFound, kSource, "File not found: " + path);
    }
    CannotRead(path, platform::win32::SystemErrorText(error));
  }
  const FileHandle file(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.get(), &info)) {
    CannotRead(path, platform::win32::SystemErrorText(::GetLastError()));
  }
  // Needs its own test: a folder on a disk also has the type FILE_TYPE_DISK and would pass the
  // next one.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) CannotRead(path, "it is a folder");
  // A device or a pipe could be read for ever.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) CannotRead(path, "it is not a file");
  // The high half is widened before the shift, as a DWORD has only 32 bits: high 1 and low 5 give
  // 4294967301.
  const unsigned long long size =
      (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // `max_size` is a size_t, so past this check the cast of `size` below loses nothing.
  if (size > max_size) {
    CannotRead(path, "it is " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(max_size) + " this program reads");
  }
  FileBytes bytes;
  bytes.data.reset(new (std::nothrow) char[static_cast<std::size_t>(size) + padding]);
  if (!bytes.data) {
    throw OutOfMemoryReading(path);
  }
  // A file that shrinks meanwhile is read as far as it goes; one that grows
  // is read to the size it had.
  while (bytes.size < size) {
    const unsigned long long left = size - bytes.size;
    // ReadFile takes its count as a DWORD, so large files are read in pieces of at most 1 GiB: 2.5
    // GiB takes at least three reads.
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data.get() + bytes.size, chunk, &got, nullptr)) {
      CannotRead(path, platform::win32::SystemErrorText(::GetLastError()));
    }
    // A successful read of no bytes means the end of the file.
    if (got == 0) break;
    bytes.size += got;
  }
  // Starts at the bytes read, not at `size`, so the zeros follow directly even when the file
  // shrank.
  std::memset(bytes.data.get() + bytes.size, 0, padding);
  return bytes;
}

}  // namespace substitute
