// SPDX-License-Identifier: Apache-2.0
#pragma once
// The services of a POSIX desktop for the command, with the timers and the
// screen of the program that hosts it.
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/scripted/scripted_dialogs.h"
#include "services/desktop_file_associations.h"
#include "services/posix_locale.h"
#include "services/posix_processes.h"
#include "services/program_files.h"
#include "services/resource_file.h"
#include "services/settings_registry.h"

namespace platform::services {

// The folder of the running program.
std::string ExecutableFolder();

// The settings file that stands for the registry when it lies beside the
// command's library: "registry.ini" in the module folder.
std::string DefaultRegistryFile(const std::string& module_folder);

class PosixPlatform : public Platform {
 public:
  // The command's files are the running program's (beside it in the build
  // tree, under its prefix once installed) unless `files` names others.
  PosixPlatform(TimerService& timers, platform::Screen& screen,
                ProgramFiles files = RunningProgramFiles())
      : timers_(timers),
        screen_(screen),
        module_folder_(std::move(files.module_folder)),
        settings_registry_(std::move(files.settings_file)) {}
  // The command's library lies in `module_folder`, the settings file beside it.
  PosixPlatform(TimerService& timers, platform::Screen& screen, std::string module_folder)
      : PosixPlatform(timers, screen, ProgramFilesIn(module_folder)) {}

  TimerService& Timers() override { return timers_; }
  ResourceLoader& Resources() override { return resources_; }
  platform::Screen& Screen() override { return screen_; }
  platform::Locale& Locale() override { return *locale_; }
  platform::Registry& Registry() override { return *registry_; }
  platform::Processes& Processes() override { return *processes_; }
  platform::FileAssociations& FileAssociations() override { return *file_associations_; }
  platform::Dialogs& Dialogs() override { return *dialogs_; }
  std::string ModuleFolder() override { return module_folder_; }

  // Starts programs through `processes` instead (a front end that records
  // what would run rather than running it).
  void SetProcesses(platform::Processes& processes) { processes_ = &processes; }
  // Answers file-type questions through `associations` instead of the
  // desktop's settings (a front end that names the web program itself).
  void SetFileAssociations(platform::FileAssociations& associations) {
    file_associations_ = &associations;
  }
  // Takes the user's language and interface font from `locale` instead of
  // the environment (a test of another language).
  void SetLocale(platform::Locale& locale) { locale_ = &locale; }
  // Reads registry values from `registry` instead of the settings file.
  void SetRegistry(platform::Registry& registry) { registry_ = &registry; }
  // Asks questions through `dialogs` (the desktop's, or a script's). Until
  // then there is no display: questions are declined.
  void SetDialogs(platform::Dialogs& dialogs) { dialogs_ = &dialogs; }

 private:
  TimerService& timers_;
  platform::Screen& screen_;
  std::string module_folder_;
  ResourceFileLoader resources_;
  PosixLocale posix_locale_;
  platform::Locale* locale_ = &posix_locale_;
  SettingsFileRegistry settings_registry_;
  platform::Registry* registry_ = &settings_registry_;
  std::unique_ptr<platform::Processes> system_processes_ = SystemProcesses();
  platform::Processes* processes_ = system_processes_.get();
  DesktopFileAssociations desktop_file_associations_;
  platform::FileAssociations* file_associations_ = &desktop_file_associations_;
  scripted::ScriptedDialogs no_display_;
  platform::Dialogs* dialogs_ = &no_display_;
};

}  // namespace platform::services
