/*
 * Answers questions about paths through std::filesystem, turning errors the system reports into
 * ordinary results.
 */
#include "platform/posix/posix_file_probe.h"

#include <filesystem>
#include <system_error>

#include "platform/path_text.h"

#include <filesystem>
#include <system_error>

namespace platform::posix {

bool PosixFileProbe::IsFile(const std::string& path) {
  // The system call would stop at a NUL and test "a.sym" for "a.sym\0x".
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

std::string PosixFileProbe::Identity(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return path;
  std::error_code error;
  const std::filesystem::path identity = std::filesystem::weakly_canonical(path, error);
  // On error `identity` is empty, so the caller's spelling stands in.
  return error ? path : identity.string();
}

}  // namespace platform::posix
