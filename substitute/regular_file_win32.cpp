// SPDX-License-Identifier: Apache-2.0
#include "host/error.h"
#include "substitute/regular_file.h"
#include "windows/services/system_error.h"
#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace substitute {

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

RegularFile::RegularFile(const std::string& path) : path_(path) {
  // Backup semantics open a folder too, so that it is named as one.
  HANDLE handle = ::CreateFileW(platform::win32::Widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      throw host::Error(host::kErrFileNotFound, "Substitute host", "File not found: " + path);
    }
    CannotReadFile(path, platform::win32::SystemErrorText(error));
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  std::string refusal;
  if (!::GetFileInformationByHandle(handle, &info)) {
    refusal = platform::win32::SystemErrorText(::GetLastError());
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    refusal = "it is a folder";
  } else if (::GetFileType(handle) != FILE_TYPE_DISK) {
    // A device or a pipe could be read for ever.
    refusal = "it is not a file";
  }
  if (!refusal.empty()) {
    ::CloseHandle(handle);
    CannotReadFile(path, refusal);
  }
  size_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

RegularFile::~RegularFile() { ::CloseHandle(HandleOf(handle_)); }

std::size_t RegularFile::Read(char* into, std::size_t count) {
  // ReadFile takes at most a DWORD; a larger request is read in parts.
  const DWORD chunk = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
  DWORD got = 0;
  if (!::ReadFile(HandleOf(handle_), into, chunk, &got, nullptr)) {
    CannotReadFile(path_, platform::win32::SystemErrorText(::GetLastError()));
  }
  return got;
}

}  // namespace substitute
