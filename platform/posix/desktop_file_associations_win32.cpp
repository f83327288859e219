// On Windows the substitute desktop's programs for file types are the
// registry's (HKEY_CLASSES_ROOT), as for the command's DLL.
#include "platform/posix/desktop_file_associations.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_registry.h"

namespace platform::posix {

// Builds the registry and process objects for this call alone. They are declared before the
// associations object that is constructed from them, so they are destroyed after it.
std::optional<DesktopApplication> DefaultApplicationFor(const std::string& extension) {
  win32::Win32Registry registry;
  win32::Win32Processes processes;
  win32::Win32FileAssociations associations(registry, processes);
  const std::string program = associations.RegisteredProgram(extension);
  // An empty program name becomes "nothing", the answer callers test for.
  if (program.empty()) return std::nullopt;
  return DesktopApplication{registry.ReadString(RegistryRoot::ClassesRoot, extension, "").value(),
                            program};
}

// Both services outlive the temporary associations object, which is gone at the end of the
// statement that uses it.
void DesktopFileAssociations::OpenWithRegisteredProgram(const std::string& extension,
                                                        const std::string& link) {
  win32::Win32Registry registry;
  win32::Win32Processes processes;
  win32::Win32FileAssociations(registry, processes).OpenWithRegisteredProgram(extension, link);
}

}  // namespace platform::posix
