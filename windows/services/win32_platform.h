// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Windows services of the command's DLL. Created on the host's
// user-interface thread, whose message loop runs the timers.
#include <string>

#include "platform/platform.h"
#include "windows/services/resource_dll.h"
#include "windows/services/win32_dialogs.h"
#include "windows/services/win32_locale.h"
#include "windows/services/win32_processes.h"
#include "windows/services/win32_registry.h"
#include "windows/services/win32_screen.h"
#include "windows/services/win32_timers.h"

namespace platform::win32 {

class Win32Platform : public Platform {
 public:
  // `module_folder`: the folder of the command's DLL (FolderOfModule).
  explicit Win32Platform(std::string module_folder) : module_folder_(std::move(module_folder)) {}

  TimerService& Timers() override { return timers_; }
  ResourceLoader& Resources() override { return resources_; }
  platform::Screen& Screen() override { return screen_; }
  platform::Locale& Locale() override { return locale_; }
  platform::Registry& Registry() override { return registry_; }
  platform::Processes& Processes() override { return processes_; }
  platform::FileAssociations& FileAssociations() override { return file_associations_; }
  platform::Dialogs& Dialogs() override { return dialogs_; }
  std::string ModuleFolder() override { return module_folder_; }

 private:
  std::string module_folder_;
  Win32Timers timers_;
  ResourceDllLoader resources_;
  Win32Screen screen_;
  Win32Locale locale_;
  Win32Registry registry_;
  Win32Processes processes_;
  Win32FileAssociations file_associations_{registry_, processes_};
  Win32Dialogs dialogs_;
};

}  // namespace platform::win32
