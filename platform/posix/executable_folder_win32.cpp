/*
 * Passes a null module handle, which in the Windows API stands for the process's own executable.
 */
#include <windows.h>

#include <string>

#include "platform/posix/posix_platform.h"
#include "platform/win32/module_folder.h"

namespace platform::posix {

std::string ExecutableFolder() { return win32::FolderOfModule(nullptr); }

}  // namespace platform::posix
