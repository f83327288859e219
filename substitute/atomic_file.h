#pragma once
// Writing a file so that a crash or a failed write never leaves half of it:
// the contents go to a temporary file beside the target, are flushed to the
// disk, and the temporary file is then renamed over the target.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace substitute {

struct AtomicWriteOptions {
  // Makes the write fail as a full disk would once this many bytes of the
  // temporary file are written (for tests of the failure path).
  std::optional<std::size_t> fail_after_bytes;
};

// Replaces the file at `path` by `contents`. On failure throws host::Error
// 75 ("Path/File access error") naming the file and the step that failed;
// the old file is then untouched and no temporary file is left behind. A
// new file takes the permissions the umask allows, a replaced file keeps
// its own.
void WriteFileAtomically(const std::string& path, std::string_view contents,
                         const AtomicWriteOptions& options = {});

}  // namespace substitute
