// SPDX-License-Identifier: Apache-2.0
#include "layering/include_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace layering {

namespace {

// The headers of the C++20 standard library, with the C headers it
// carries as <cname>.
const std::set<std::string, std::less<>> kStandardHeaders = {
    "algorithm",
    "any",
    "array",
    "atomic",
    "barrier",
    "bit",
    "bitset",
    "cassert",
    "cctype",
    "cerrno",
    "cfenv",
    "cfloat",
    "charconv",
    "chrono",
    "cinttypes",
    "climits",
    "clocale",
    "cmath",
    "codecvt",
    "compare",
    "complex",
    "concepts",
    "condition_variable",
    "coroutine",
    "csetjmp",
    "csignal",
    "cstdarg",
    "cstddef",
    "cstdint",
    "cstdio",
    "cstdlib",
    "cstring",
    "ctime",
    "cuchar",
    "cwchar",
    "cwctype",
    "deque",
    "exception",
    "execution",
    "filesystem",
    "format",
    "forward_list",
    "fstream",
    "functional",
    "future",
    "initializer_list",
    "iomanip",
    "ios",
    "iosfwd",
    "iostream",
    "istream",
    "iterator",
    "latch",
    "limits",
    "list",
    "locale",
    "map",
    "memory",
    "memory_resource",
    "mutex",
    "new",
    "numbers",
    "numeric",
    "optional",
    "ostream",
    "queue",
    "random",
    "ranges",
    "ratio",
    "regex",
    "scoped_allocator",
    "semaphore",
    "set",
    "shared_mutex",
    "source_location",
    "span",
    "sstream",
    "stack",
    "stdexcept",
    "stop_token",
    "streambuf",
    "string",
    "string_view",
    "syncstream",
    "system_error",
    "thread",
    "tuple",
    "type_traits",
    "typeindex",
    "typeinfo",
    "unordered_map",
    "unordered_set",
    "utility",
    "valarray",
    "variant",
    "vector",
    "version",
};

// Splits at any white space. Blank text gives an empty list, which ParseRules() uses to pass over
// blank lines.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(text)};
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// "a/b/c.h" gives "a/b"; a file directly in the root gives the empty name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// An include line's delimiter ('"' or '<') and name; false for any other
// line.
bool ParseInclude(const std::string& line, char& delimiter, std::string& name) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  // Blanks are allowed on both sides of the '#', so "#  include <map>" is an include line too.
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  at = line.find_first_not_of(" \t", at + 7);
  // What follows the word must be a delimiter, which leaves out "#include_next" and an include
  // that names a macro.
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return false;
  delimiter = line[at];
  const char closing = delimiter == '"' ? '"' : '>';
  const std::size_t end = line.find(closing, at + 1);
  // The delimiter has been written by now although the result is false, so a caller may read both
  // outputs only after true.
  if (end == std::string::npos) return false;
  name = line.substr(at + 1, end - at - 1);
  return true;
}

std::string Joined(const std::set<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder;
  return text.empty() ? "nothing" : text;
}

}  // namespace

// Works in two passes: the first reads each line into a rule, the second checks that the folders
// named on the right have lines themselves. Checking during the first pass would forbid naming a
// folder above its own line.
Rules ParseRules(std::string_view text, const std::string& name) {
  Rules rules;
  std::istringstream stream{std::string(text)};
  int number = 0;
  // Does not return, and the code after each call relies on that.
  auto fail = [&](int at, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(at) + ": " + what);
  };
  for (std::string line; std::getline(stream, line);) {
    ++number;
    // Cuts a comment off. Without a '#', find() gives npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    if (Words(line).empty()) continue;
    const std::size_t colon = line.find(':');
    const std::vector<std::string> head =
        Words(colon == std::string::npos ? line : line.substr(0, colon));
    // Exactly one word must stand before the colon: both "a b: c" and ": c" fail.
    if (colon == std::string::npos || head.size() != 1) {
      fail(number, "expected \"folder: folders it may include\"");
    }
    if (rules.folders.count(head[0]) != 0) fail(number, "folder " + head[0] + " named twice");
    FolderRule rule;
    rule.line = number;
    const std::vector<std::string> words = Words(line.substr(colon + 1));
    // These two words replace the list of folders, so such a rule has an empty may_include. The
    // loop below refuses them beside other words.
    if (words.size() == 1 && (words[0] == "any" || words[0] == "no-sources")) {
      rule.kind = words[0] == "any" ? FolderRule::Kind::kAny : FolderRule::Kind::kNoSources;
      rules.folders.emplace(head[0], std::move(rule));
      continue;
    }
    for (const std::string& word : words) {
      if (word == "any" || word == "no-sources") {
        fail(number, "\"" + word + "\" stands alone");
      } else if (word == "std") {
        // "std" is a limit on <...> headers and not a folder, so it stays out of may_include,
        // where the second pass would look for its line.
        rule.standard_only = true;
      } else {
        rule.may_include.push_back(word);
      }
    }
    rules.folders.emplace(head[0], std::move(rule));
  }
  for (const auto& [folder, rule] : rules.folders) {
    for (const std::string& listed : rule.may_include) {
      if (rules.folders.count(listed) == 0) {
        // The line kept in the rule lets this late error point at the place where the name was
        // written.
        fail(rule.line, folder + " names " + listed + ", which has no line of its own");
      }
    }
  }
  return rules;
}

namespace {

// The `code` spans of a Markdown table cell, each without a trailing "/".
std::vector<std::string> CodeSpans(std::string_view cell) {
  std::vector<std::string> spans;
  for (std::size_t at = cell.find('`'); at != std::string_view::npos;) {
    const std::size_t end = cell.find('`', at + 1);
    // A backtick without a partner ends the search, and the text after it is dropped.
    if (end == std::string_view::npos) break;
    std::string span(cell.substr(at + 1, end - at - 1));
    // Folder names in the rules have no slash at the end, so "`core/`" and "`core`" both give
    // "core".
    if (span.ends_with('/')) span.pop_back();
    spans.push_back(std::move(span));
    at = cell.find('`', end + 1);
  }
  return spans;
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  // Starts after the first '|' and takes a cell only when another '|' closes it: "| a | b | c |"
  // gives three cells, blanks included. The row must contain a '|', which the caller has checked.
  std::size_t at = row.find('|') + 1;
  for (std::size_t end; (end = row.find('|', at)) != std::string::npos; at = end + 1) {
    cells.push_back(row.substr(at, end - at));
  }
  return cells;
}

}  // namespace

Rules ParseArchitectureTable(std::string_view markdown, const std::string& heading,
                             const std::string& name) {
  Rules rules;
  std::istringstream stream{std::string(markdown)};
  int number = 0;
  auto fail = [&](int at, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(at) + ": " + what);
  };
  enum class State { kBeforeHeading, kBeforeTable, kInTable } state = State::kBeforeHeading;
  int rows = 0;
  for (std::string line; std::getline(stream, line);) {
    ++number;
    if (state == State::kBeforeHeading) {
      // The heading must match the whole line, with its '#' signs and no blanks at the end.
      if (line == heading) state = State::kBeforeTable;
      continue;
    }
    const bool row = line.starts_with('|');
    if (state == State::kBeforeTable) {
      // Text between the heading and the table is passed over.
      if (!row) continue;
      state = State::kInTable;
    }
    // The first line that is no row ends the table, so later tables in the document are not read.
    if (!row) break;
    ++rows;
    // The header row and the line under it.
    if (rows <= 2) continue;
    const std::vector<std::string> cells = Cells(line);
    const std::vector<std::string> folders =
        cells.empty() ? std::vector<std::string>{} : CodeSpans(cells[0]);
    // A '|' inside a cell's text splits it too, and the row then fails here with more than three
    // cells.
    if (cells.size() != 3 || folders.empty()) {
      fail(number, "expected \"| `folder/` | what it may include | yes or no |\"");
    }
    FolderRule rule;
    rule.line = number;
    if (cells[1].find("any layer") != std::string::npos) {
      rule.kind = FolderRule::Kind::kAny;
    } else if (cells[1].find("no C++ sources") != std::string::npos) {
      rule.kind = FolderRule::Kind::kNoSources;
    } else {
      // Only names in backticks count; the words around them are free text.
      rule.may_include = CodeSpans(cells[1]);
      // The cell must hold the single word "yes". Any other text, even "yes, mostly", means no.
      rule.standard_only = Words(cells[2]) == std::vector<std::string>{"yes"};
    }
    for (const std::string& folder : folders) {
      // One row may name several folders, and each gets its own copy of the rule. emplace() keeps
      // an existing entry and reports it through second, which catches a folder repeated in the
      // same row as well.
      if (!rules.folders.emplace(folder, rule).second) {
        fail(number, "folder " + folder + " named twice");
      }
    }
  }
  if (state == State::kBeforeHeading) fail(number, "no heading \"" + heading + "\"");
  // The first two rows are the header and its underline, so a table needs a third row to hold a
  // rule.
  if (rows <= 2) fail(number, "no table under \"" + heading + "\"");
  return rules;
}

std::string Differences(const Rules& first, const std::string& first_name, const Rules& second,
                        const std::string& second_name) {
  // Puts a rule into one fixed form, so that neither order nor repetition counts as a difference:
  // "b", "a", "b" with the standard limit becomes "a b std". The rules' line numbers are left out,
  // since they differ between two sources anyway.
  auto described = [](const FolderRule& rule) {
    switch (rule.kind) {
      case FolderRule::Kind::kAny:
        return std::string("any layer");
      case FolderRule::Kind::kNoSources:
        return std::string("no sources");
      case FolderRule::Kind::kLayer:
        break;
    }
    std::set<std::string> sorted(rule.may_include.begin(), rule.may_include.end());
    std::string text;
    for (const std::string& folder : sorted) text += (text.empty() ? "" : " ") + folder;
    if (rule.standard_only) text += text.empty() ? "std" : " std";
    return text.empty() ? std::string("nothing") : text;
  };
  std::string text;
  // The names of both sides together, so a folder missing from either one is seen. The set also
  // fixes the order of the report.
  std::set<std::string> folders;
  for (const auto& [folder, rule] : first.folders) folders.insert(folder);
  for (const auto& [folder, rule] : second.folders) folders.insert(folder);
  for (const std::string& folder : folders) {
    const auto a = first.folders.find(folder);
    const auto b = second.folders.find(folder);
    if (b == second.folders.end()) {
      text += folder + ": in " + first_name + " only\n";
    } else if (a == first.folders.end()) {
      text += folder + ": in " + second_name + " only\n";
    } else if (described(a->second) != described(b->second)) {
      text += folder + ": " + first_name + " says \"" + described(a->second) + "\", " +
              second_name + " \"" + described(b->second) + "\"\n";
    }
  }
  // Empty when both sides agree.
  return text;
}

std::vector<std::string> UnlistedTopLevelFolders(const std::filesystem::path& root,
                                                 const Rules& rules,
                                                 const std::set<std::string>& skipped) {
  std::vector<std::string> unlisted;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.starts_with(".") || skipped.count(name) != 0) continue;
    const auto known = rules.folders.lower_bound(name);
    const bool listed = known != rules.folders.end() &&
                        (known->first == name || known->first.starts_with(name + "/"));
    if (!listed) unlisted.push_back(name);
  }
  // directory_iterator promises no order, so the names are sorted to give the same result on each
  // machine.
  std::sort(unlisted.begin(), unlisted.end());
  return unlisted;
}

// Permission passes along the lists: with "a: b" and "b: c", a may include a, b and c. A folder
// that has a line always reaches itself.
std::set<std::string> Reachable(const Rules& rules, const std::string& folder) {
  std::set<std::string> reached;
  std::function<void(const std::string&)> visit = [&](const std::string& at) {
    auto rule = rules.folders.find(at);
    // The folder is entered into the set before its list is followed, so folders that name each
    // other do not recurse forever. A name without a rule is not entered.
    if (rule == rules.folders.end() || !reached.insert(at).second) return;
    for (const std::string& listed : rule->second.may_include) visit(listed);
  };
  visit(folder);
  return reached;
}

namespace {

// The .h and .cpp files under `root`/`under` (all of `root` when empty),
// by their paths from `root`, sorted; hidden folders, the top-level
// folders `skipped` and the folders `unchecked` (at any depth) are not
// read.
std::vector<std::string> SourceFiles(const std::filesystem::path& root, const std::string& under,
                                     const std::set<std::string>& skipped,
                                     const std::set<std::string>& unchecked = {}) {
  std::vector<std::string> files;
  // Written with an explicit iterator because depth() and disable_recursion_pending() belong to
  // the iterator, not to the entry.
  for (auto entry = std::filesystem::recursive_directory_iterator(root / under);
       entry != std::filesystem::recursive_directory_iterator(); ++entry) {
    const std::string relative = std::filesystem::relative(entry->path(), root).generic_string();
    if (entry->is_directory()) {
      const bool hidden = entry->path().filename().string().starts_with(".");
      if (hidden || (entry.depth() == 0 && skipped.count(relative) != 0) ||
          unchecked.count(relative) != 0) {
        // Must be called before the next ++entry, which is what would descend into the folder.
        entry.disable_recursion_pending();
      }
      continue;
    }
    const std::string extension = entry->path().extension().string();
    if (extension == ".h" || extension == ".cpp") files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Violation> CheckFiles(const std::filesystem::path& root,
                                  const std::vector<std::string>& files, const Rules& rules) {
  std::vector<Violation> violations;
  for (const std::string& file : files) {
    const std::string folder = FolderOf(file);
    // The exact folder is looked up: "a/b" needs a line of its own and does not take over the rule
    // of "a".
    auto rule = rules.folders.find(folder);
    if (rule == rules.folders.end()) {
      violations.push_back({file, 0, "folder \"" + folder + "\" has no line in the layer table"});
      continue;
    }
    if (rule->second.kind == FolderRule::Kind::kNoSources) {
      violations.push_back(
          {file, 0, "folder \"" + folder + "\" is marked no-sources in the layer table"});
      continue;
    }
    const std::set<std::string> allowed = Reachable(rules, folder);
    std::ifstream in(root / file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      char delimiter = 0;
      std::string name;
      if (!ParseInclude(line, delimiter, name)) continue;
      if (delimiter == '<') {
        // Headers in angle brackets are checked only where the rule asks for it. The list holds
        // the <cname> forms, so <stdint.h> is reported there while <cstdint> passes.
        if (rule->second.standard_only && kStandardHeaders.count(name) == 0) {
          violations.push_back({file, number,
                                "includes <" + name + ">, which is no standard library header; " +
                                    folder + " is part of the core"});
        }
        continue;
      }
      // A name without a folder is a file beside the including one.
      const std::string included = name.find('/') == std::string::npos ? folder : FolderOf(name);
      // Quoted names are taken as paths from the root: "highlight/highlight.h" belongs to the
      // folder "highlight", whichever file includes it.
      if (allowed.count(included) == 0) {
        violations.push_back({file, number,
                              "includes \"" + name + "\": " + folder + " may not include " +
                                  included + " (it may include " + Joined(allowed) + ")"});
      }
    }
  }
  return violations;
}

}  // namespace

std::vector<Violation> CheckTree(const std::filesystem::path& root, const Rules& rules,
                                 const std::set<std::string>& skipped) {
  // Folders that may include any layer have to be left out here, because CheckFiles() makes no
  // exception for them: their empty list would allow them only themselves. Folders below them are
  // not read either, even with a line of their own.
  std::set<std::string> unchecked;
  for (const auto& [folder, rule] : rules.folders) {
    if (rule.kind == FolderRule::Kind::kAny) unchecked.insert(folder);
  }
  return CheckFiles(root, SourceFiles(root, "", skipped, unchecked), rules);
}

std::vector<Violation> CheckFolder(const std::filesystem::path& root, const std::string& folder,
                                   const Rules& rules) {
  // Nothing is skipped here except hidden folders. The paths still count from the root, so the
  // folder names match those in the rules. A folder that does not exist makes the directory
  // iterator throw.
  return CheckFiles(root, SourceFiles(root, folder, {}), rules);
}

// Gives one line for each violation, as in "core/a.cpp:12: message", and an empty text when there
// are none.
std::string Describe(const std::vector<Violation>& violations) {
  std::string text;
  for (const Violation& violation : violations) {
    text += violation.file;
    if (violation.line > 0) text += ":" + std::to_string(violation.line);
    text += ": " + violation.message + "\n";
  }
  return text;
}

}  // namespace layering
