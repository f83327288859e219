// SPDX-License-Identifier: Apache-2.0
#include "wiring/command_wiring.h"

namespace wiring {

// Declaration order matters: host_ and scripted_screen_ must exist before platform_ is built from
// them.
CommandWiring::CommandWiring(WiringOptions options)
    : host_(std::move(options.host)),
      platform_(options.timers != nullptr ? *options.timers : host_.Timers(),
                options.screen != nullptr ? *options.screen : scripted_screen_,
                std::move(options.files)),
      library_(std::make_unique<addin::Library>(host_.Components(), platform_)) {
  // The popup-menu control reads its item texts from the command's
  // resource files, as the command does.
  host_.SetResourceLoader(&platform_.Resources());
}

CommandWiring::~CommandWiring() {
  ReleaseCommand();
  library_.reset();
  binding_.reset();
  // host_ is destroyed after platform_, so it must not keep pointing at the platform's resources.
  host_.SetResourceLoader(nullptr);
}

void CommandWiring::StartCommand() {
  command_ = library_->CreateHyperlinks();
  // The callback reads command_ when it is called, so the object is stored first.
  host_.StartCommand([this](std::shared_ptr<host::Command> basic_cmd) {
    command_->Command_Initialize(basic_cmd);
  });
}

void CommandWiring::ReleaseCommand() {
  if (!command_) return;
  command_.reset();
  host_.RunPending();
}

}  // namespace wiring
