// SPDX-License-Identifier: Apache-2.0
#pragma once
// Paths as the command-line programs print them.
#include <string>

namespace platform::services {

// `path` relative to `base` when it lies inside `base`, otherwise as given
// (also when either cannot be made absolute). Output then reads the same on
// every machine that runs from the same folder.
std::string DisplayPath(const std::string& path, const std::string& base);

}  // namespace platform::services
