// SPDX-License-Identifier: Apache-2.0
#include "resources/registry.h"

#include "module/failure.h"
#include "module/library.h"

namespace resources {

std::string GetRegistryValueString(module::Library& library, platform::RegistryRoot root,
                                   const std::string& sub_key, const std::string& value_name) {
  std::string value;
  module::ReportFailures(library, "MRegistry::GetRegistryValueString()", [&] {
    // A value that is absent reads the same as one that is empty; callers cannot tell them apart.
    value = library.Platform().Registry().ReadString(root, sub_key, value_name).value_or("");
  });
  return value;
}

std::string GetHelpFileNameFromRegistry(module::Library& library,
                                        const std::string& registry_name) {
  std::string help_file;
  module::ReportFailures(library, "MRegistry::GetHelpFileNameFromRegistry()", [&] {
    const std::string application = registry_name.empty() ? kDefaultApplication : registry_name;
    // The parts are joined as they are, so any separators must come from the constants around the
    // application name.
    const std::string key = kApplicationsKey + application + kHelpFileKey;
    std::string value =
        GetRegistryValueString(library, platform::RegistryRoot::LocalMachine, key, "");
    // A name without any point, wherever it would stand, gets the extension
    // of compiled help files.
    if (value.find('.') == std::string::npos) value += ".chm";
    // Assigned last, so a failure in an earlier step leaves `help_file` empty rather than half
    // built. "guide" becomes "guide.chm", while "guide.hlp" stays as it is.
    help_file = value;
  });
  return help_file;
}

}  // namespace resources
