// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writing a plain drawing as a .tsq file, streamed in pieces: the floor of
// saving. The bytes are those the drafting program writes for the same
// drawing (two blanks of indent per level, every member and element on a
// line of its own, strings escaped as JSON needs, numbers in their
// shortest form), so that both write the same amount and both files read
// back.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "floors/plain_drawing.h"

namespace floors {

// Hands the file's bytes to `sink` in pieces of about `piece` bytes.
void StreamDrawing(const Drawing& drawing, const std::function<void(std::string_view)>& sink,
                   std::size_t piece = 256 * 1024);

// The whole file's bytes.
std::string FormatDrawing(const Drawing& drawing);

// Writes the file as a careful program does: into a new file beside it,
// flushed to the disk, renamed over it, the folder flushed. Throws
// std::runtime_error naming the file when a step fails.
void SaveDrawing(const Drawing& drawing, const std::string& path);

}  // namespace floors
