// The Windows sibling of posix_processes.cpp: programs start through
// CreateProcessW.
#include <memory>

#include "platform/posix/posix_processes.h"
#include "platform/win32/win32_processes.h"

namespace platform::posix {

std::unique_ptr<Processes> SystemProcesses() { return std::make_unique<win32::Win32Processes>(); }

}  // namespace platform::posix
