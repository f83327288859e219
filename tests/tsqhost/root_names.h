// SPDX-License-Identifier: Apache-2.0
#pragma once
// The repository's root in session scripts and transcripts: "@ROOT@" in a
// script stands for the root, and the root in a transcript is shown as
// "@ROOT@", with the selection of a field that holds it as "sel ?+?" (its
// numbers count the root's characters), so expected transcripts read the
// same on every machine and system.
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

namespace tsqhost::testing {

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

class RootNames {
 public:
  explicit RootNames(const std::filesystem::path& root)
      : root_(std::filesystem::canonical(root).string()),
        quoted_root_(ReplaceAll(root_, "\\", "\\\\")) {}

  const std::string& Root() const { return root_; }

  // A script's text with "@ROOT@" put in.
  std::string InScript(const std::string& script_text) const {
    return ReplaceAll(script_text, "@ROOT@", root_);
  }

  // A transcript with the root taken out again.
  std::string OutOfTranscript(const std::string& transcript) const {
    static const std::regex selection(" sel [0-9]+\\+[0-9]+");
    // A step echoes an argument in quotes only for the backslashes of a
    // Windows root; without them it reads as on POSIX.
    static const std::regex quoted_for_root("\"([^\"\\\\ ]*@ROOT@[^\"\\\\ ]*)\"");
    std::istringstream lines(transcript);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
      if (line.find(root_) != std::string::npos || line.find(quoted_root_) != std::string::npos) {
        line = ReplaceAll(ReplaceAll(line, quoted_root_, "@ROOT@"), root_, "@ROOT@");
        line = std::regex_replace(line, selection, " sel ?+?");
        if (line.rfind("> ", 0) == 0) line = std::regex_replace(line, quoted_for_root, "$1");
      }
      result += line + "\n";
    }
    return result;
  }

 private:
  std::string root_;
  // The root inside a quoted text, where a backslash (Windows) is doubled.
  std::string quoted_root_;
};

}  // namespace tsqhost::testing
