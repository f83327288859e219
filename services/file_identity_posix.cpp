// SPDX-License-Identifier: Apache-2.0
#include <sys/stat.h>

#include "services/file_identity.h"

namespace platform::services {

// Asks stat, which follows symbolic links, and pairs the device with the inode number; any failure
// of stat, not just a missing file, gives none.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace platform::services
