// SPDX-License-Identifier: Apache-2.0
// The Windows sibling of posix_processes.cpp: programs start through
// CreateProcessW.
#include <memory>

#include "services/posix_processes.h"
#include "windows/services/win32_processes.h"

namespace platform::services {

std::unique_ptr<Processes> SystemProcesses() {
  return std::make_unique<platform::win32::Win32Processes>();
}

}  // namespace platform::services
