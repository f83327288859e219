// SPDX-License-Identifier: Apache-2.0
#include "services/drawing_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "links/text.h"
#include "platform/path_text.h"
#include "services/file_identity.h"

namespace platform::services {

namespace fs = std::filesystem;

namespace {

// Gathers drawings from a mixed list of files and folders, each file once. FindDrawings gives
// files straight to FileSet::Take and sends folders through SearchFolder, which hands its finds to
// the same FileSet. A file given by name and met again in a folder is therefore a duplicate, and
// the order of the paths decides which name is kept. A path that fails adds an error, and the
// search goes on with the next.
bool IsDrawingFile(const fs::path& path) {
  return links::AsciiLower(platform::Utf8FromPath(path.extension())) == ".tsq";
}

// The path with every symbolic link resolved, or "" when it cannot be.
std::string RealPath(const std::string& path) {
  std::error_code error;
  fs::path real = fs::canonical(platform::PathFromUtf8(path), error);
  return error ? std::string() : platform::Utf8FromPath(real);
}

// Takes each file once, by its identity. A name whose file cannot be
// reached is kept, so that reading it names it with the reason.
class FileSet {
 public:
  explicit FileSet(DrawingFiles& found) : found_(found) {}

  void Take(const std::string& path) {
    const std::optional<FileIdentity> identity = IdentityOf(path);
    if (!identity) {
      found_.drawings.push_back(path);
      return;
    }
    // For a known identity try_emplace changes nothing, and `taken` points to the name kept first.
    auto [taken, first] = taken_.try_emplace(*identity, path);
    if (first) {
      found_.drawings.push_back(path);
      return;
    }
    // One identity with two different real paths means hard links; equal real paths mean one file
    // reached two ways. An unknown real path does not count as a hard link.
    const std::string real = RealPath(path);
    found_.duplicates.push_back(
        {path, taken->second, !real.empty() && real != RealPath(taken->second), real});
  }

 private:
  DrawingFiles& found_;
  std::map<FileIdentity, std::string> taken_;
};

void SearchFolder(const std::string& folder, DrawingFiles& found, FileSet& files) {
  std::vector<std::string> drawings;
  std::error_code error;
  fs::recursive_directory_iterator walk(platform::PathFromUtf8(folder),
                                        fs::directory_options::skip_permission_denied, error);
  // An error ends the walk, but the drawings found before it are still taken below.
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    // Kept apart from `error`, so a single entry that cannot be examined is passed over without
    // ending the walk.
    std::error_code kind_error;
    if (walk->is_regular_file(kind_error) && IsDrawingFile(walk->path())) {
      drawings.push_back(platform::Utf8FromPath(walk->path()));
    }
  }
  if (error)
    found.errors.push_back(folder + ": the folder could not be searched: " + error.message());
  // A folder is walked in no fixed order; sorting makes the result, and the name kept for a file,
  // repeatable.
  std::sort(drawings.begin(), drawings.end());
  for (const std::string& drawing : drawings) files.Take(drawing);
}

}  // namespace

DrawingFiles FindDrawings(const std::vector<std::string>& paths) {
  DrawingFiles found;
  FileSet files(found);
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::file_status status = fs::status(platform::PathFromUtf8(path), error);
    if (error || !fs::exists(status)) {
      found.errors.push_back(path + ": no such file or folder");
    } else if (fs::is_directory(status)) {
      SearchFolder(path, found, files);
    } else {
      files.Take(path);
    }
  }
  return found;
}

}  // namespace platform::services
