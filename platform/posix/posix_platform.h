#pragma once
// The services of a POSIX desktop for the command, with the timers of the
// program that hosts it.
#include <string>

#include "platform/platform.h"
#include "platform/posix/resource_file.h"

namespace platform::posix {

// The folder of the running program, where the command's files lie beside it.
std::string ExecutableFolder();

class PosixPlatform : public Platform {
 public:
  explicit PosixPlatform(TimerService& timers, std::string module_folder = ExecutableFolder())
      : timers_(timers), module_folder_(std::move(module_folder)) {}

  TimerService& Timers() override { return timers_; }
  ResourceLoader& Resources() override { return resources_; }
  std::string ModuleFolder() override { return module_folder_; }

 private:
  TimerService& timers_;
  ResourceFileLoader resources_;
  std::string module_folder_;
};

}  // namespace platform::posix
