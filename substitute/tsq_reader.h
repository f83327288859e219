// SPDX-License-Identifier: Apache-2.0
#pragma once
// The drawing reader behind ReadTsqFile and ParseTsq, for callers that hold
// the file's bytes in a buffer with room after them: the JSON parser reads
// a few bytes past the end of the text, so a buffer with that room is read
// in place, without a copy.
#include <cstddef>
#include <string>
#include <string_view>

#include "host/error.h"
#include "substitute/model.h"

namespace substitute {

// The free bytes a buffer must have after the text for ParsePaddedTsq.
inline constexpr std::size_t kTsqReadPadding = 64;

// Parses `text` as the contents of `file_name` (used in messages); `text`
// must be followed in memory by kTsqReadPadding bytes the reader may read.
// Throws host::Error as ParseTsq does.
model::Drawing ParsePaddedTsq(std::string_view text, const std::string& file_name);

// The failure of a read that ran out of memory: host error 7 naming the file.
host::Error OutOfMemoryReading(const std::string& file_name);

}  // namespace substitute
