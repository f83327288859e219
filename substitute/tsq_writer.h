// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writing a drawing's file contents in pieces, so that saving a large
// drawing never holds a second copy of it in memory.
#include <cstddef>
#include <string>

#include "substitute/atomic_file.h"
#include "substitute/model.h"

namespace substitute {

// The size of the pieces WriteTsqFile hands to the file: small beside a
// drawing of a few megabytes, large enough that a drawing of hundreds of
// megabytes takes about a thousand writes.
inline constexpr std::size_t kTsqWriteChunk = 1 << 18;

// Hands the file contents for `drawing` (the bytes FormatTsq returns) to
// `sink` in order, in pieces of about `chunk_size` bytes. Throws
// host::Error 321 naming `file_name` when a text of the drawing is not
// valid UTF-8; the pieces before it may have been handed over by then.
void StreamTsq(const model::Drawing& drawing, const std::string& file_name, const ByteSink& sink,
               std::size_t chunk_size = kTsqWriteChunk);

}  // namespace substitute
