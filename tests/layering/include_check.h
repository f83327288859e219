// SPDX-License-Identifier: Apache-2.0
#pragma once
// The include check that keeps the layers apart: every source file's
// includes are held against a table of which folders each folder may
// include, and the core's against the standard library's headers.
//
// The table has one line per folder, "folder: other-folder ... [std]":
// a folder may include its own headers, those of the folders it names, and
// whatever those may include in turn. "std" marks a folder of the core,
// whose files include no header but the standard library's. Two words
// stand alone: "any" for a folder that may use every layer and is not
// checked (the tests, the benchmarks), "no-sources" for one that holds no
// C++ source (the documents, the build scripts). "#" starts a comment;
// blank lines are skipped.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct FolderRule {
  enum class Kind { kLayer, kAny, kNoSources };
  Kind kind = Kind::kLayer;
  std::vector<std::string> may_include;
  bool standard_only = false;
  int line = 0;
};

struct Rules {
  std::map<std::string, FolderRule> folders;
};

// Reads a table; throws std::runtime_error "NAME:LINE: what is wrong" for a
// line without a folder, a folder named twice, or a folder listed that has
// no line of its own.
Rules ParseRules(std::string_view text, const std::string& name);

// The table of docs/architecture.md, read into the same rules: the
// Markdown table under the heading `heading`, a row per folder or folders
// (the first cell's `code` spans, with or without the trailing "/"), the
// second cell the folders it may include (its `code` spans; "any layer"
// for an unchecked folder, "no C++ sources" for one without), the third
// "yes" where the folder is of the core. Throws std::runtime_error
// "NAME:LINE: what is wrong" for a row it cannot read, or when the heading
// or its table is missing.
Rules ParseArchitectureTable(std::string_view markdown, const std::string& heading,
                             const std::string& name);

// Where two tables differ, one line per folder ("" when they agree): a
// folder only one of them has, or one they give other folders, kinds or
// standard-library rules.
std::string Differences(const Rules& first, const std::string& first_name, const Rules& second,
                        const std::string& second_name);

// The top-level folders of `root` (hidden ones and `skipped` aside) that
// the table knows neither by a line of their own nor by a line of one of
// their sub-folders.
std::vector<std::string> UnlistedTopLevelFolders(const std::filesystem::path& root,
                                                 const Rules& rules,
                                                 const std::set<std::string>& skipped);

// The folders `folder` may include, its own and those reached through the
// table, or none when the table does not know it.
std::set<std::string> Reachable(const Rules& rules, const std::string& folder);

struct Violation {
  std::string file;  // relative to the checked root
  int line = 0;      // 0: the file as a whole
  std::string message;
};

// Checks every .h and .cpp file under `root`, except under the top-level
// folders `skipped` (the build) and the folders the table marks "any": a
// quoted include names
// a file by its path from the root ("store/link_set.h"), or one beside the
// including file when it has no folder. A file whose folder has no line in
// the table is a violation, so a new folder cannot slip past the check,
// and so is a source in a folder the table marks "no-sources".
std::vector<Violation> CheckTree(const std::filesystem::path& root, const Rules& rules,
                                 const std::set<std::string>& skipped);

// The same for the files under `root`/`folder` only, named by their paths
// from `root` (for a folder outside the program's layers, such as the
// benchmarks' floors).
std::vector<Violation> CheckFolder(const std::filesystem::path& root, const std::string& folder,
                                   const Rules& rules);

// "FILE:LINE: message", one line per violation.
std::string Describe(const std::vector<Violation>& violations);

}  // namespace layering
