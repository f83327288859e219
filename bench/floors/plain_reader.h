// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading .tsq files with simdjson's On Demand interface, nothing checked:
// the floor of opening a drawing (every key and value visited, nothing
// built) and the reader that fills a plain drawing for the other floors.
#include <cstddef>
#include <string>

#include "floors/plain_drawing.h"

namespace floors {

// Loads the file as simdjson loads files and visits every key and value of
// it (each key and string unescaped, each number read as a double); what it
// saw, so that the walk cannot be left out. It checks nothing on the way:
// the file must be JSON. Throws std::runtime_error when simdjson cannot
// load the file or find its start.
std::size_t WalkFile(const std::string& path);

// The drawing of the file. Throws std::runtime_error when simdjson refuses
// it; fields the format does not have are skipped.
Drawing ReadDrawing(const std::string& path);

}  // namespace floors
