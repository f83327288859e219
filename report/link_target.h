// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a link's text names: its kind, the file it points at (stored
// relative to its drawing's folder or absolute), and whether a web address
// is well formed. Plain values only.
#include <string>
#include <string_view>

namespace report {

enum class LinkKind {
  kDrawing,    // a sheet of a drawing (".tsq")
  kSymbol,     // a symbol file (".sym")
  kOtherFile,  // "file://" and any other file
  kWeb,        // everything else, handed to the web program
};

// The kind as following the link decides it: drawing, then symbol, then a
// "file://" link of any other file (letters in any case), else web.
LinkKind KindOf(std::string_view target);
// "drawing", "symbol", "file", "web".
std::string_view KindName(LinkKind kind);

// Whether `path` is absolute: begins with "/" or "\", or with a drive
// letter and ":".
bool IsAbsolutePath(std::string_view path);

// `path` as the host opens it for a link of the drawing `drawing` (its full
// name): an absolute path as it is, a relative one in the drawing's folder.
std::string ResolvedPath(std::string_view drawing, std::string_view path);

// Why `target` is no well-formed web address (scheme, and a host for a
// scheme followed by "//"), or "" when it is one.
std::string WebAddressProblem(std::string_view target);

}  // namespace report
