// SPDX-License-Identifier: Apache-2.0
#pragma once
// The drawings of a set: files as given, folders searched for drawings with
// their sub-folders; each file taken once, however many names reach it.
// What tsqlinks reads and what the viewer looks through for the links of a
// drawing's folder.
#include <string>
#include <vector>

namespace platform::services {

// A name that reached a file taken already under another name.
struct DuplicateName {
  std::string name;      // the name met again
  std::string taken_as;  // the name the file was taken under
  // The two names are hard links of the file, not one path reached two ways
  // (a symbolic link, a folder given with a file inside it).
  bool hard_link = false;
  std::string real_path;  // `name` with every symbolic link resolved ("" when unknown)
};

struct DrawingFiles {
  std::vector<std::string> drawings;  // in the order given, each folder's sorted
  std::vector<std::string> errors;    // paths that could not be searched, with why
  std::vector<DuplicateName> duplicates;
};

// Files are taken whatever their extension; a folder gives its ".tsq" files
// (letters in any case), found recursively, sorted by path. A file is told
// by its identity (device and inode), not its name: the first name that
// reaches it is taken, and every later one is listed in `duplicates`.
DrawingFiles FindDrawings(const std::vector<std::string>& paths);

}  // namespace platform::services
