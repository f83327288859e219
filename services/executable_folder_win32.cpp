// SPDX-License-Identifier: Apache-2.0
#include <windows.h>

#include <string>

#include "services/posix_platform.h"
#include "windows/services/module_folder.h"

namespace platform::services {

// Leaves the work to FolderOfModule, where the null argument means that no particular module is
// named.
std::string ExecutableFolder() { return platform::win32::FolderOfModule(nullptr); }

}  // namespace platform::services
