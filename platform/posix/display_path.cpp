/*
 * Shortens a path for output by comparing absolute, normalized forms of path and base as text,
 * without resolving symbolic links.
 */
#include "platform/posix/display_path.h"

#include <filesystem>
#include <system_error>

namespace platform::posix {

std::string DisplayPath(const std::string& path, const std::string& base) {
  namespace fs = std::filesystem;
  if (path.empty() || base.empty()) return path;
  std::error_code error;
  fs::path full = fs::absolute(fs::path(path), error).lexically_normal();
  if (error) return path;
  fs::path root = fs::absolute(fs::path(base), error).lexically_normal();
  if (error) return path;
  fs::path relative = full.lexically_relative(root);
  // With base "/work", "/work/a/b.tsq" gives "a/b.tsq", while "/other/b.tsq" gives
  // "../other/b.tsq" and is returned as it came. The result is empty when the roots differ, as
  // with two Windows drives.
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative.generic_string();
}

}  // namespace platform::posix
