// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading the system's registry: one string value, and the help file of the
// host application.
#include <string>

#include "platform/registry.h"

namespace module {
class Library;
}

namespace resources {

// The host application's help file is the default value of the key
// kApplicationsKey + registry name + kHelpFileKey under the local machine;
// an empty registry name stands for kDefaultApplication.
inline constexpr const char* kApplicationsKey = "Software\\Vantrel\\Applications\\";
inline constexpr const char* kHelpFileKey = "\\Help\\HelpFile";
inline constexpr const char* kDefaultApplication = "Penwick.Application";

// The string value `value_name` of `sub_key` under `root` (an empty name is
// the key's default value); the empty text when the key or the value does
// not exist. A failure to read is reported and gives the empty text.
std::string GetRegistryValueString(module::Library& library, platform::RegistryRoot root,
                                   const std::string& sub_key, const std::string& value_name);

// The help file of the application registered as `registry_name` (the
// default application when it is empty): the default value of its
// Help\HelpFile key under the local machine, with ".chm" appended when it
// holds no ".". A failure is reported and gives the empty text.
std::string GetHelpFileNameFromRegistry(module::Library& library, const std::string& registry_name);

}  // namespace resources
