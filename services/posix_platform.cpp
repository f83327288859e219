// SPDX-License-Identifier: Apache-2.0
#include "services/posix_platform.h"

namespace platform::services {

std::string DefaultRegistryFile(const std::string& module_folder) {
  return module_folder + "/registry.ini";
}

}  // namespace platform::services
