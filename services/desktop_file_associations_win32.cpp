// SPDX-License-Identifier: Apache-2.0
// On Windows the substitute desktop's programs for file types are the
// registry's (HKEY_CLASSES_ROOT), as for the command's DLL.
#include "services/desktop_file_associations.h"
#include "windows/services/win32_processes.h"
#include "windows/services/win32_registry.h"

namespace platform::services {

// Answers both calls from the Windows registry in place of desktop entry files. Each call builds
// its own registry and process objects, so nothing read is kept for the next one. An empty program
// means that none is registered; otherwise the id is read from the extension's own key.
std::optional<DesktopApplication> DefaultApplicationFor(const std::string& extension) {
  platform::win32::Win32Registry registry;
  platform::win32::Win32Processes processes;
  platform::win32::Win32FileAssociations associations(registry, processes);
  const std::string program = associations.RegisteredProgram(extension);
  if (program.empty()) return std::nullopt;
  return DesktopApplication{registry.ReadString(RegistryRoot::ClassesRoot, extension, "").value(),
                            program};
}

void DesktopFileAssociations::OpenWithRegisteredProgram(const std::string& extension,
                                                        const std::string& link) {
  platform::win32::Win32Registry registry;
  platform::win32::Win32Processes processes;
  // The associations object is a temporary that lives to the end of this statement, and the
  // registry and processes it works through are declared before it so that they outlive it.
  platform::win32::Win32FileAssociations(registry, processes)
      .OpenWithRegisteredProgram(extension, link);
}

}  // namespace platform::services
