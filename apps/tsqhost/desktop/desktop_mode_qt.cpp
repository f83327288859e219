/*
 * Fills the desktop viewer's configuration from the command-line options and runs the viewer,
 * returning its exit code; an empty language option is replaced by the user language that
 * PosixLocale reports.
 */
#include "apps/tsqhost/desktop_mode.h"
#include "platform/posix/posix_locale.h"
#include "ui/qt/desktop.h"

namespace tsqhost {

bool DesktopModeBuilt() { return true; }

int RunDesktopMode(int argc, char** argv, const Options& options) {
  desktop::DesktopOptions config;
  config.drawings = options.drawings;
  config.host.language =
      options.language.empty() ? platform::posix::PosixLocale().UserLanguage() : options.language;
  config.host.resource_folder = options.resource_folder;
  config.web_program = options.web_program;
  return desktop::RunDesktop(argc, argv, std::move(config));
}

}  // namespace tsqhost
