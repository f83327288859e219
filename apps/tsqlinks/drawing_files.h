// SPDX-License-Identifier: Apache-2.0
#pragma once
// The drawings named on the command line (platform::services::FindDrawings),
// and how the output shows their paths.
#include <string>

#include "services/drawing_files.h"

namespace tsqlinks {

using platform::services::DrawingFiles;
using platform::services::DuplicateName;
using platform::services::FindDrawings;

// `path` relative to the working folder when it lies inside it, otherwise
// as it is: what the output shows.
std::string DisplayPath(const std::string& path);

}  // namespace tsqlinks
