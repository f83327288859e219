// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's library on a substitute host, quiet, with the POSIX
// platform, whose locale and registry a test may replace.
#include <string>
#include <vector>

#include "addin/library.h"
#include "platform/scripted/scripted_screen.h"
#include "services/posix_platform.h"
#include "substitute/host.h"
#include "wiring/command_wiring.h"

namespace testing_support {

inline substitute::HostOptions QuietHost() {
  substitute::HostOptions options;
  options.print_reports = false;
  return options;
}

struct LibraryOnHost {
  // `module_folder`: where the library's files (resource files,
  // registry.ini) lie.
  explicit LibraryOnHost(std::string module_folder = TSQ_BINARY_DIR,
                         substitute::HostOptions options = QuietHost())
      : wiring([&] {
          wiring::WiringOptions wired;
          wired.host = std::move(options);
          wired.files = platform::services::ProgramFilesIn(module_folder);
          return wired;
        }()) {}

  // The labels of the reports so far, oldest first.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& report : host.Reports()) labels.push_back(report.label);
    return labels;
  }

  wiring::CommandWiring wiring;
  substitute::Host& host = wiring.Host();
  platform::scripted::ScriptedScreen& screen = wiring.ScriptedScreen();
  platform::services::PosixPlatform& platform = wiring.Platform();
  addin::Library& library = wiring.Library();
};

}  // namespace testing_support
