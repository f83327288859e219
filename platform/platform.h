// SPDX-License-Identifier: Apache-2.0
#pragma once
// The operating-system services the command uses, gathered for the library
// object. Each adapter (POSIX, scripted) provides its own implementations.
#include <string>

#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/resource_library.h"
#include "platform/screen.h"
#include "platform/timer.h"

namespace platform {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual TimerService& Timers() = 0;
  virtual ResourceLoader& Resources() = 0;
  virtual platform::Screen& Screen() = 0;
  virtual platform::Locale& Locale() = 0;
  virtual platform::Registry& Registry() = 0;
  virtual platform::Processes& Processes() = 0;
  virtual platform::FileAssociations& FileAssociations() = 0;
  virtual platform::Dialogs& Dialogs() = 0;
  // The folder from which the command's library was loaded.
  virtual std::string ModuleFolder() = 0;
};

}  // namespace platform
