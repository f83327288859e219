// SPDX-License-Identifier: Apache-2.0
#pragma once
// tsqhost's desktop part: the viewer, with Qt and the desktop's libraries,
// built as a module of its own that tsqhost loads only when it opens the
// viewer, so that a replay starts without them. Both sides take the
// module's file and entry from here.
#include "apps/replay/options.h"

namespace tsqhost {

// The module's file: beside the program in the build tree, in
// TSQ_INSTALL_MODULE_FOLDER below the prefix when installed.
inline constexpr char kDesktopPartFile[] = "tsqhost-desktop.so";
// The name of its entry, a DesktopPartEntry.
inline constexpr char kDesktopPartEntry[] = "tsqhost_run_desktop";

// Runs the viewer until its window closes; returns the exit code.
using DesktopPartEntry = int(int argc, char** argv, const replay::Options& options);

}  // namespace tsqhost
