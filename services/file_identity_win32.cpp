// SPDX-License-Identifier: Apache-2.0
#include "services/file_identity.h"
#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace platform::services {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  // No access asked: the file's information is read even from a file the
  // user may not read; backup semantics open a folder too.
  HANDLE handle = ::CreateFileW(platform::win32::Widen(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool read = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  if (!read) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace platform::services
