#pragma once
// The drawings named on the command line: files as given, folders searched
// for drawings with their sub-folders.
#include <string>
#include <vector>

namespace tsqlinks {

struct DrawingFiles {
  std::vector<std::string> drawings;  // in the order given, each folder's sorted
  std::vector<std::string> errors;    // paths that could not be searched, with why
};

// Files are taken whatever their extension; a folder gives its ".tsq" files
// (letters in any case), found recursively, sorted by path.
DrawingFiles FindDrawings(const std::vector<std::string>& paths);

// `path` relative to the working folder when it lies inside it, otherwise
// as it is: what the output shows.
std::string DisplayPath(const std::string& path);

}  // namespace tsqlinks
