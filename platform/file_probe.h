// SPDX-License-Identifier: Apache-2.0
#pragma once
// Whether the files that links name exist. The link report asks through
// this interface so that it stays off the file system: the platform's
// implementation asks the real one, tests may answer from a table.
#include <string>

namespace platform {

class FileProbe {
 public:
  virtual ~FileProbe() = default;
  // True when `path` names an existing file (not a folder), after following
  // symbolic links. A path that cannot be examined counts as missing.
  virtual bool IsFile(const std::string& path) = 0;
  // The one name of the file `path` names, so that two spellings of one
  // file compare equal: absolute, symbolic links followed, "." and ".."
  // taken out; the part of the path that does not exist is folded as text.
  // A path that cannot be examined is given back as it is.
  virtual std::string Identity(const std::string& path) = 0;
  // `file` relative to the folder that holds `from`, worked out between
  // the identities of the two (the folder's, not `from`'s own), with "/"
  // between its parts; empty when no relative path leads there (another
  // drive).
  virtual std::string RelativePath(const std::string& file, const std::string& from) = 0;
};

}  // namespace platform
