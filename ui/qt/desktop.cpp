// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/desktop.h"

#include <QApplication>

#include "editor/frm_edit_url.h"
#include "services/posix_platform.h"
#include "ui/qt/dialog_view.h"

namespace desktop {

wiring::WiringOptions Desktop::WiringFor(const DesktopOptions& options, DesktopPlatform& platform) {
  wiring::WiringOptions wired;
  wired.host = options.host;
  wired.files = platform::services::ProgramFilesIn(options.module_folder);
  wired.timers = &platform.Timers();
  wired.screen = &platform.Screen();
  return wired;
}

Desktop::Desktop(DesktopOptions options)
    : options_(std::move(options)),
      translations_(options_.host.language),
      wiring_(WiringFor(options_, platform_)),
      binding_(wiring_.MakeWindowBinding<QtWindowBinding>(platform_.Screen())) {
  platform::services::PosixPlatform& posix = wiring_.Platform();
  posix.SetDialogs(platform_.Dialogs());
  if (options_.processes != nullptr) posix.SetProcesses(*options_.processes);
  if (!options_.web_program.empty()) {
    web_programs_ =
        std::make_unique<platform::scripted::ScriptedFileAssociations>(posix.Processes());
    web_programs_->Register(".htm", options_.web_program);
    posix.SetFileAssociations(*web_programs_);
  }
  // The binding draws the tooltip already; the views of the command's
  // further windows are registered here, before the library's forms exist
  // (binding_.RegisterView<FormType>(factory), see docs/desktop.md).
  // The link editor belongs to the viewer's window, made by the time the
  // dialog first shows.
  binding_.RegisterView<editor::frmEditURL>([this](module::Form&) {
    return std::make_unique<DialogView>(platform_.Screen(), window_.get());
  });
  window_ = std::make_unique<ViewerWindow>(wiring_, platform_, options_.viewer);
  window_->SetToolTipGate([this](bool allowed) { binding_.SetToolTipAllowed(allowed); });
}

Desktop::~Desktop() {
  // The command lets go before its library, the library's forms before the
  // binding that draws them (the wiring's order), and all of it before the
  // host.
  window_->Shutdown();
  window_.reset();
}

std::size_t Desktop::Start() {
  // Shown first, so that each drawing is fitted to the laid-out window.
  window_->show();
  std::size_t opened = 0;
  for (const std::string& drawing : options_.drawings) {
    if (window_->OpenDrawing(drawing)) ++opened;
  }
  if (options_.start_command && opened > 0) window_->StartCommand();
  return opened;
}

int RunDesktop(int argc, char** argv, DesktopOptions options) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("tsqhost");
  QApplication::setOrganizationName("tsqhyperlinks");
  Desktop desktop(std::move(options));
  desktop.Start();
  return QApplication::exec();
}

}  // namespace desktop
