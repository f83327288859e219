// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writing a file so that a crash or a failed write never leaves half of it:
// the contents go to a temporary file beside the file they replace, are
// flushed to the disk, and the temporary file then takes the file's place
// in one rename.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace substitute {

struct AtomicWriteOptions {
  // Makes the write fail as a full disk would once this many bytes of the
  // temporary file are written (for tests of the failure path).
  std::optional<std::size_t> fail_after_bytes;
  // Writes through a named temporary file even where the file system could
  // hold an unnamed one (for tests of the named path).
  bool named_temporary = false;
};

// Replaces the file at `path` by `contents`.
// - A symbolic link (or a chain of them) is followed: the file it points
//   to is replaced, in that file's folder, and the link stays a link. A
//   dangling link creates the file it names.
// - A file with further hard links is replaced under this name only: the
//   other names keep the previous contents (a replace in place could leave
//   a torn file behind).
// - A file the user may not write is refused, even when its folder is
//   writable. A replaced file keeps its permission bits, its group where
//   the user may give it, and its owner where the system allows; a new
//   file takes the permissions the umask allows.
// - No temporary file outlives the call: the contents are written to an
//   unnamed file where the file system supports one, else to a named one
//   that every failure removes; named ones left by a killed process are
//   removed by the next save beside them.
// - A file-size limit gives an error, not the end of the process.
// On failure throws host::Error 75 ("Path/File access error") naming the
// file, the step that failed and why; the old file is then untouched.
void WriteFileAtomically(const std::string& path, std::string_view contents,
                         const AtomicWriteOptions& options = {});

// Receives the bytes of a file being written, in order.
using ByteSink = std::function<void(std::string_view bytes)>;

// Replaces the file at `path` by the bytes `produce` hands to the sink it is
// given, as the function above does; whatever `produce` throws leaves the
// old file untouched and no temporary file behind, and is passed on.
void WriteFileAtomically(const std::string& path,
                         const std::function<void(const ByteSink&)>& produce,
                         const AtomicWriteOptions& options = {});

}  // namespace substitute
