// SPDX-License-Identifier: Apache-2.0
#include "services/display_path.h"

#include <filesystem>
#include <system_error>

#include "platform/path_text.h"

namespace platform::services {

// Makes both paths absolute and compares them as text, so neither has to exist and symbolic links
// are not resolved.
std::string DisplayPath(const std::string& path, const std::string& base) {
  namespace fs = std::filesystem;
  if (path.empty() || base.empty()) return path;
  std::error_code error;
  fs::path full = fs::absolute(PathFromUtf8(path), error).lexically_normal();
  if (error) return path;
  fs::path root = fs::absolute(PathFromUtf8(base), error).lexically_normal();
  if (error) return path;
  fs::path relative = full.lexically_relative(root);
  // An empty result means no common root, and a leading ".." means outside the base. The base
  // itself gives ".".
  if (relative.empty() || *relative.begin() == "..") return path;
  return GenericUtf8FromPath(relative);
}

}  // namespace platform::services
