// SPDX-License-Identifier: Apache-2.0
#pragma once
// tsqhost's desktop mode: without a script, on a display, tsqhost opens the
// viewer on its drawings with the hyperlink command started. The build
// chooses the implementation: desktop_mode_qt.cpp when the desktop viewer
// is built, desktop_mode_none.cpp otherwise.
#include <cstdlib>

#include "apps/replay/options.h"

namespace tsqhost {

// Whether this build has the desktop mode.
bool DesktopModeBuilt();

// Runs the viewer until its window closes; returns the exit code.
int RunDesktopMode(int argc, char** argv, const replay::Options& options);

// Whether a display is there: QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY
// is set and not empty.
inline bool DisplayPresent() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace tsqhost
