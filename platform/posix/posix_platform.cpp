/*
 * Joins folder and file name as text; nothing checks that the file exists.
 */
#include "platform/posix/posix_platform.h"

namespace platform::posix {

std::string DefaultRegistryFile(const std::string& module_folder) {
  return module_folder + "/registry.ini";
}

}  // namespace platform::posix
