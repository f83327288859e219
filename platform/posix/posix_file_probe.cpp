#include "platform/posix/posix_file_probe.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace platform::posix {

bool PosixFileProbe::IsFile(const std::string& path) {
  struct stat status {};
  return !path.empty() && path.find('\0') == std::string::npos &&
         ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string PosixFileProbe::Identity(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return path;
  std::error_code error;
  const std::filesystem::path identity = std::filesystem::weakly_canonical(path, error);
  return error ? path : identity.string();
}

}  // namespace platform::posix
