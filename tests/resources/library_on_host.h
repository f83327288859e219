#pragma once
// The command's library on a substitute host, with a platform whose locale
// and registry a test may replace while the rest stays the POSIX one.
#include <string>
#include <vector>

#include "addin/library.h"
#include "platform/posix/posix_platform.h"
#include "platform/scripted/scripted_screen.h"
#include "substitute/host.h"

namespace testing_support {

// Forwards to a platform, except for the locale and the registry when a
// test sets its own.
class ReplacingPlatform : public platform::Platform {
 public:
  explicit ReplacingPlatform(platform::Platform& base) : base_(base) {}

  void SetLocale(platform::Locale* locale) { locale_ = locale; }
  void SetRegistry(platform::Registry* registry) { registry_ = registry; }

  platform::TimerService& Timers() override { return base_.Timers(); }
  platform::ResourceLoader& Resources() override { return base_.Resources(); }
  platform::Screen& Screen() override { return base_.Screen(); }
  platform::Locale& Locale() override { return locale_ ? *locale_ : base_.Locale(); }
  platform::Registry& Registry() override { return registry_ ? *registry_ : base_.Registry(); }
  platform::Processes& Processes() override { return base_.Processes(); }
  platform::FileAssociations& FileAssociations() override { return base_.FileAssociations(); }
  platform::Dialogs& Dialogs() override { return base_.Dialogs(); }
  std::string ModuleFolder() override { return base_.ModuleFolder(); }

 private:
  platform::Platform& base_;
  platform::Locale* locale_ = nullptr;
  platform::Registry* registry_ = nullptr;
};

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
      : host(std::move(options)),
        posix(host.Timers(), screen, std::move(module_folder)),
        platform(posix),
        library(host.Components(), platform) {}

  // The labels of the reports so far, oldest first.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& report : host.Reports()) labels.push_back(report.label);
    return labels;
  }

  substitute::Host host;
  platform::scripted::ScriptedScreen screen;
  platform::posix::PosixPlatform posix;
  ReplacingPlatform platform;
  addin::Library library;
};

}  // namespace testing_support
