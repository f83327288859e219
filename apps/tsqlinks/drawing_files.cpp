/*
 * Turns the command line's paths into a flat list of drawings, and collects an error text for each
 * path that fails instead of throwing. FindDrawings takes files as they are and hands folders to
 * SearchFolder, which appends to the same result. A drawing reached twice, by name and through its
 * folder, is listed twice.
 */
#include "apps/tsqlinks/drawing_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "links/text.h"
#include "platform/posix/display_path.h"

namespace tsqlinks {

namespace fs = std::filesystem;

namespace {

bool IsDrawingFile(const fs::path& path) {
  return links::AsciiLower(path.extension().string()) == ".tsq";
}

void SearchFolder(const std::string& folder, DrawingFiles& found) {
  std::vector<std::string> drawings;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                        error);
  // A failed increment leaves the iterator at the end, so the walk stops there; drawings found
  // before the failure are still kept.
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    std::error_code kind_error;
    if (walk->is_regular_file(kind_error) && IsDrawingFile(walk->path())) {
      drawings.push_back(walk->path().string());
    }
  }
  if (error)
    found.errors.push_back(folder + ": the folder could not be searched: " + error.message());
  // Directory iteration has no specified order; sorting only this folder's finds keeps the order
  // of the arguments.
  std::sort(drawings.begin(), drawings.end());
  found.drawings.insert(found.drawings.end(), drawings.begin(), drawings.end());
}

}  // namespace

DrawingFiles FindDrawings(const std::vector<std::string>& paths) {
  DrawingFiles found;
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
      found.errors.push_back(path + ": no such file or folder");
    } else if (fs::is_directory(status)) {
      SearchFolder(path, found);
    } else {
      found.drawings.push_back(path);
    }
  }
  return found;
}

std::string DisplayPath(const std::string& path) {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  if (error) return path;
  return platform::posix::DisplayPath(path, here.string());
}

}  // namespace tsqlinks
