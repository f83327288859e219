// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command line of tsqlinks.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tsqlinks {

enum class Action { kList, kCheck, kRelink, kLinksTo, kGraph, kMove, kRenameSheet };
enum class Format { kTable, kCsv, kJson, kDot, kSvg };

struct Options {
  Action action = Action::kList;
  Format format = Format::kTable;
  std::vector<std::string> paths;  // drawings and folders, as given
  std::string target;              // links-to: the file, or "DRAWING!SHEET"
  std::vector<std::string> set;    // mv, rename-sheet: the folders whose links follow
  std::string from, to;            // relink only
  bool any_drive_case = false;
  bool write = false;  // relink, mv, rename-sheet: write the changes (otherwise a dry run)
  // The columns a table fits in (0: no limit); none: the terminal's width
  // when stdout is a terminal, otherwise no limit.
  std::optional<std::size_t> width;
  // -j: how many processes read drawings at once; 0: one per processor.
  std::size_t jobs = 0;
  bool help = false;
  bool version = false;
};

// A command line that cannot be run; the text says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exit codes: all well; check found a broken link, or links-to found no
// link; a usage error or a drawing that could not be read or written.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBroken = 1;
inline constexpr int kExitNoLink = 1;
inline constexpr int kExitError = 2;

// The most processes -j starts.
inline constexpr std::size_t kMostJobs = 1024;

// The narrowest table --width allows.
inline constexpr std::size_t kNarrowestWidth = 20;

// The options of `arguments` (without the program name). Throws UsageError.
Options ParseOptions(const std::vector<std::string>& arguments);

// What --help prints.
std::string UsageText();
// What --version prints.
std::string VersionText();

}  // namespace tsqlinks
