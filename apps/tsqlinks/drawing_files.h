#pragma once
// The drawings named on the command line (platform::posix::FindDrawings),
// and how the output shows their paths.
#include <string>

#include "platform/posix/drawing_files.h"

namespace tsqlinks {

using platform::posix::DrawingFiles;
using platform::posix::DuplicateName;
using platform::posix::FindDrawings;

// `path` relative to the working folder when it lies inside it, otherwise
// as it is: what the output shows.
std::string DisplayPath(const std::string& path);

}  // namespace tsqlinks
