// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading and writing drawings (.tsq) and symbol files (.sym). Both are the
// JSON format described in docs/tsq-format.md; its "kind" field tells them
// apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "substitute/atomic_file.h"
#include "substitute/model.h"

namespace substitute {

inline constexpr std::string_view kTsqFormatMarker = "tsq";
inline constexpr std::int64_t kTsqVersion = 1;

// Error numbers of file failures.
inline constexpr std::int32_t kErrInvalidFileFormat = 321;
inline constexpr std::int32_t kErrFileAccess = 75;

// The largest drawing file read: 1 GiB, some four million objects. Reading
// takes memory in proportion to the file, about four times its size at
// most besides the drawing itself.
inline constexpr std::size_t kMaxTsqFileBytes = std::size_t{1} << 30;

// The largest magnitude of a coordinate or size in a drawing: within it a
// double still tells points an eighth of a unit apart, and the sums,
// differences and products of two that hit tests and extents compute stay
// far from overflowing. A file with a larger one is refused.
inline constexpr double kMaxTsqCoordinate = 1e15;

// Reads the file at `path`. Throws host::Error: 53 when there is no such
// file (or the path holds a NUL); 75 when it cannot be read (with the
// system's reason: a loop of symbolic links, a missing permission), is no
// regular file (a folder, a device, a pipe) or is larger than
// kMaxTsqFileBytes; 7 when memory runs out while reading it; 321 when it is
// not a valid drawing. The description names the file and the place (a
// JSON path such as "sheets[1].objects[3].layer", or the byte, line and
// column of a JSON syntax error). Nothing is returned unless the whole file
// is valid, and a failed read leaves nothing behind.
model::Drawing ReadTsqFile(const std::string& path);

// Parses `text` as the contents of the file `file_name` (used in messages).
// Throws host::Error 321 (or 7) as ReadTsqFile does.
model::Drawing ParseTsq(std::string_view text, const std::string& file_name);

// The file contents for `drawing`. Throws host::Error 321 when a text of the
// drawing is not valid UTF-8, which the format cannot hold.
std::string FormatTsq(const model::Drawing& drawing, const std::string& file_name);

// Writes `drawing` to `path` atomically (see WriteFileAtomically), streaming
// it to the file without a copy of it in memory. On any failure the old
// file is left as it was.
void WriteTsqFile(const model::Drawing& drawing, const std::string& path,
                  const AtomicWriteOptions& options = {});

}  // namespace substitute
