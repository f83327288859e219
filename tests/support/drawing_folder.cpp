// SPDX-License-Identifier: Apache-2.0
#include "support/drawing_folder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/path_text.h"

namespace testing_support {

namespace fs = std::filesystem;

// Gives each object a temporary folder of its own, named from a random number and a counter shared
// by the process, and removes it with its contents at destruction. File names are UTF-8 strings,
// converted on the way to and from filesystem paths.
DrawingFolder::DrawingFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  path_ = fs::temp_directory_path() /
          ("tsq-drawings-" + std::to_string(seed()) + "-" + std::to_string(counter++));
  fs::create_directories(path_);
}

DrawingFolder::~DrawingFolder() {
  std::error_code ignored;
  // With an error code a failed removal does not throw, which in a destructor would end the
  // process.
  fs::remove_all(path_, ignored);
}

std::string DrawingFolder::PathOf(const std::string& name) const {
  return platform::Utf8FromPath(path_ / platform::PathFromUtf8(name));
}

std::string DrawingFolder::Write(const std::string& name, const std::string& text) const {
  const std::string path = PathOf(name);
  std::ofstream out(platform::PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out << text;
  return path;
}

std::string DrawingFolder::Read(const std::string& name) const {
  std::ifstream in(path_ / platform::PathFromUtf8(name), std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> DrawingFolder::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(platform::Utf8FromPath(entry.path().filename()));
  }
  // Directory iteration has no specified order, so sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
