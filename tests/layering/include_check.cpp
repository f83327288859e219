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

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(text)};
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// An include line's delimiter ('"' or '<') and name; false for any other
// line.
bool ParseInclude(const std::string& line, char& delimiter, std::string& name) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return false;
  delimiter = line[at];
  const char closing = delimiter == '"' ? '"' : '>';
  const std::size_t end = line.find(closing, at + 1);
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

Rules ParseRules(std::string_view text, const std::string& name) {
  Rules rules;
  std::istringstream stream{std::string(text)};
  int number = 0;
  auto fail = [&](int at, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(at) + ": " + what);
  };
  for (std::string line; std::getline(stream, line);) {
    ++number;
    line = line.substr(0, line.find('#'));
    if (Words(line).empty()) continue;
    const std::size_t colon = line.find(':');
    const std::vector<std::string> head =
        Words(colon == std::string::npos ? line : line.substr(0, colon));
    if (colon == std::string::npos || head.size() != 1) {
      fail(number, "expected \"folder: folders it may include\"");
    }
    if (rules.folders.count(head[0]) != 0) fail(number, "folder " + head[0] + " named twice");
    FolderRule rule;
    rule.line = number;
    for (std::string& word : Words(line.substr(colon + 1))) {
      if (word == "std") {
        rule.standard_only = true;
      } else {
        rule.may_include.push_back(std::move(word));
      }
    }
    rules.folders.emplace(head[0], std::move(rule));
  }
  for (const auto& [folder, rule] : rules.folders) {
    for (const std::string& listed : rule.may_include) {
      if (rules.folders.count(listed) == 0) {
        fail(rule.line, folder + " names " + listed + ", which has no line of its own");
      }
    }
  }
  return rules;
}

std::set<std::string> Reachable(const Rules& rules, const std::string& folder) {
  std::set<std::string> reached;
  std::function<void(const std::string&)> visit = [&](const std::string& at) {
    auto rule = rules.folders.find(at);
    if (rule == rules.folders.end() || !reached.insert(at).second) return;
    for (const std::string& listed : rule->second.may_include) visit(listed);
  };
  visit(folder);
  return reached;
}

namespace {

// The .h and .cpp files under `root`/`under` (all of `root` when empty),
// by their paths from `root`, sorted; hidden folders and the top-level
// folders `skipped` are not read.
std::vector<std::string> SourceFiles(const std::filesystem::path& root, const std::string& under,
                                     const std::set<std::string>& skipped) {
  std::vector<std::string> files;
  for (auto entry = std::filesystem::recursive_directory_iterator(root / under);
       entry != std::filesystem::recursive_directory_iterator(); ++entry) {
    const std::string relative = std::filesystem::relative(entry->path(), root).generic_string();
    if (entry->is_directory()) {
      const bool hidden = entry->path().filename().string().starts_with(".");
      if (hidden || (entry.depth() == 0 && skipped.count(relative) != 0)) {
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
    auto rule = rules.folders.find(folder);
    if (rule == rules.folders.end()) {
      violations.push_back({file, 0, "folder \"" + folder + "\" has no line in the layer table"});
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
        if (rule->second.standard_only && kStandardHeaders.count(name) == 0) {
          violations.push_back({file, number,
                                "includes <" + name + ">, which is no standard library header; " +
                                    folder + " is part of the core"});
        }
        continue;
      }
      // A name without a folder is a file beside the including one.
      const std::string included = name.find('/') == std::string::npos ? folder : FolderOf(name);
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
  return CheckFiles(root, SourceFiles(root, "", skipped), rules);
}

std::vector<Violation> CheckFolder(const std::filesystem::path& root, const std::string& folder,
                                   const Rules& rules) {
  return CheckFiles(root, SourceFiles(root, folder, {}), rules);
}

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
