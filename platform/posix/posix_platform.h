#pragma once
// The services of a POSIX desktop for the command, with the timers and the
// screen of the program that hosts it.
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix_locale.h"
#include "platform/posix/resource_file.h"
#include "platform/posix/settings_registry.h"

namespace platform::posix {

// The folder of the running program, where the command's files lie beside it.
std::string ExecutableFolder();

// The settings file that stands for the registry: "registry.ini" in the
// module folder.
std::string DefaultRegistryFile(const std::string& module_folder);

class PosixPlatform : public Platform {
 public:
  PosixPlatform(TimerService& timers, platform::Screen& screen,
                std::string module_folder = ExecutableFolder())
      : timers_(timers),
        screen_(screen),
        module_folder_(std::move(module_folder)),
        registry_(DefaultRegistryFile(module_folder_)) {}

  TimerService& Timers() override { return timers_; }
  ResourceLoader& Resources() override { return resources_; }
  platform::Screen& Screen() override { return screen_; }
  platform::Locale& Locale() override { return locale_; }
  platform::Registry& Registry() override { return registry_; }
  std::string ModuleFolder() override { return module_folder_; }

 private:
  TimerService& timers_;
  platform::Screen& screen_;
  std::string module_folder_;
  ResourceFileLoader resources_;
  PosixLocale locale_;
  SettingsFileRegistry registry_;
};

}  // namespace platform::posix
