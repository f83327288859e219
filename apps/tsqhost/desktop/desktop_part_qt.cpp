// SPDX-License-Identifier: Apache-2.0
// The entry of tsqhost's desktop part (desktop_part.h), in the module that
// holds the viewer.
#include <type_traits>
#include <utility>

#include "apps/tsqhost/desktop/desktop_part.h"
#include "services/posix_locale.h"
#include "ui/qt/desktop.h"

extern "C" __attribute__((visibility("default"))) int tsqhost_run_desktop(
    int argc, char** argv, const replay::Options& options) {
  desktop::DesktopOptions config;
  config.drawings = options.drawings;
  config.host.language = options.language.empty() ? platform::services::PosixLocale().UserLanguage()
                                                  : options.language;
  config.host.resource_folder = options.resource_folder;
  config.web_program = options.web_program;
  return desktop::RunDesktop(argc, argv, std::move(config));
}

// The entry has the type tsqhost loads it as.
static_assert(std::is_same_v<decltype(tsqhost_run_desktop), tsqhost::DesktopPartEntry>);
