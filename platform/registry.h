// SPDX-License-Identifier: Apache-2.0
#pragma once
// Read-only access to the system's registry of settings.
#include <optional>
#include <string>

namespace platform {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

class Registry {
 public:
  virtual ~Registry() = default;
  // The string value `value_name` of the key `sub_key` under `root` (an
  // empty value name names the key's default value); nothing when the key
  // or the value does not exist. Throws std::runtime_error when the store
  // cannot be read.
  virtual std::optional<std::string> ReadString(RegistryRoot root, const std::string& sub_key,
                                                const std::string& value_name) = 0;
};

}  // namespace platform
