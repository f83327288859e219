#pragma once
// The registry on POSIX: a read-only settings file.
#include <string>

#include "platform/registry.h"

namespace platform::posix {

class SettingsFileRegistry : public Registry {
 public:
  explicit SettingsFileRegistry(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> ReadString(RegistryRoot, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }

 private:
  std::string path_;
};

}  // namespace platform::posix
