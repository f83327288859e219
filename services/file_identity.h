// SPDX-License-Identifier: Apache-2.0
#pragma once
// Which file a name reaches. Two names reach one file (a symbolic link and
// its target, two hard links, one path spelt two ways) when their
// identities are equal.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::services {

struct FileIdentity {
  std::uint64_t device = 0;  // the file system (on Windows the volume)
  std::uint64_t file = 0;    // the file on it (the inode, the file index)
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `path` reaches, symbolic links followed; none
// when the file cannot be reached.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace platform::services
