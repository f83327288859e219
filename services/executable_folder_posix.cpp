// SPDX-License-Identifier: Apache-2.0
#include <filesystem>
#include <system_error>

#include "services/posix_platform.h"

namespace platform::services {

// Follows the /proc/self/exe link to the running program and returns its parent folder; when the
// link cannot be read, the working directory stands in.
std::string ExecutableFolder() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return std::filesystem::current_path(error).string();
  }
  return program.parent_path().string();
}

}  // namespace platform::services
