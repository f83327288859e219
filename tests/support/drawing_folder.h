// SPDX-License-Identifier: Apache-2.0
#pragma once
// A temporary folder for drawing files, removed with the object, with the
// few file operations the substitute host's tests need.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class DrawingFolder {
 public:
  DrawingFolder();
  ~DrawingFolder();
  DrawingFolder(const DrawingFolder&) = delete;
  DrawingFolder& operator=(const DrawingFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The full path of `name` inside the folder.
  std::string PathOf(const std::string& name) const;
  // Writes `text` as the file `name`; returns its full path.
  std::string Write(const std::string& name, const std::string& text) const;
  // The contents of the file `name`.
  std::string Read(const std::string& name) const;
  // The names of the files in the folder, sorted.
  std::vector<std::string> FileNames() const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
