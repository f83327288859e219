/*
 * Tests a path with stat, which follows symbolic links, and accepts regular files only.
 */
#include "platform/posix/posix_file_probe.h"

#include <sys/stat.h>

namespace platform::posix {

bool PosixFileProbe::IsFile(const std::string& path) {
  struct stat status {};
  // An embedded zero would end c_str() early, and stat would examine a different, shorter path.
  return !path.empty() && path.find('\0') == std::string::npos &&
         ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace platform::posix
