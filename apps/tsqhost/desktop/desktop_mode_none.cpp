// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqhost/desktop_mode.h"
#include "apps/replay/options.h"

namespace tsqhost {

bool DesktopModeBuilt() { return false; }

int RunDesktopMode(int /*argc*/, char** /*argv*/, const replay::Options& /*options*/) {
  return replay::kExitUsage;
}

}  // namespace tsqhost
