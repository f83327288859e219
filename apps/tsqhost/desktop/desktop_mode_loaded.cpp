// SPDX-License-Identifier: Apache-2.0
// tsqhost's desktop mode when the viewer is built: the desktop part is
// loaded when the viewer opens, not when tsqhost starts.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "apps/tsqhost/desktop/desktop_part.h"
#include "apps/tsqhost/desktop_mode.h"
#include "services/posix_platform.h"

namespace tsqhost {

namespace {

// The desktop part of this program: beside it in the build tree, or in
// the module folder of the prefix it is installed under.
std::filesystem::path DesktopPartPath() {
  namespace fs = std::filesystem;
  const fs::path folder = platform::services::ExecutableFolder();
  fs::path beside = folder / kDesktopPartFile;
  std::error_code error;
  if (fs::exists(beside, error)) return beside;
  return folder.parent_path() / TSQ_INSTALL_MODULE_FOLDER / kDesktopPartFile;
}

}  // namespace

bool DesktopModeBuilt() { return true; }

int RunDesktopMode(int argc, char** argv, const replay::Options& options) {
  const std::filesystem::path path = DesktopPartPath();
  // Kept loaded until the program ends: Qt's objects outlive the entry.
  void* part = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (part == nullptr) {
    const char* reason = ::dlerror();
    std::cerr << "tsqhost: cannot load the desktop viewer " << path.string() << ": "
              << (reason != nullptr ? reason : "unknown reason") << "\n";
    return replay::kExitUsage;
  }
  auto* entry = reinterpret_cast<DesktopPartEntry*>(::dlsym(part, kDesktopPartEntry));
  if (entry == nullptr) {
    std::cerr << "tsqhost: the desktop viewer " << path.string() << " has no entry "
              << kDesktopPartEntry << "\n";
    return replay::kExitUsage;
  }
  return entry(argc, argv, options);
}

}  // namespace tsqhost
