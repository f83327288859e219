// SPDX-License-Identifier: Apache-2.0
#pragma once
// A desktop entry's Exec line: the program and its arguments, with the
// field codes a launcher fills in. Read strictly by the Desktop Entry
// rules, so that a line whose meaning is in doubt is refused rather than
// guessed at; nothing here ever hands a line or a link to a shell.
#include <string>
#include <vector>

namespace platform::services {

// One argument: its literal text and field codes, in order.
struct ExecPiece {
  std::string text;  // literal text when `code` is 0
  char code = 0;     // f F u U i c k
};
struct ExecArgument {
  std::vector<ExecPiece> pieces;
};

struct ExecLine {
  std::vector<ExecArgument> arguments;  // the program first
  char link_code = 0;                   // f F u U, or 0 when it takes no link
  // The program as written (the first argument).
  const std::string& Program() const { return arguments.front().pieces.front().text; }
};

// Reads `exec`, the Exec value with its string escapes already undone.
// Arguments are separated by blanks. An argument is either quoted whole,
// "...", inside which \" \` \$ \\ stand for the character, %% for a
// percent sign, and nothing else may follow a backslash or stand unescaped
// (", `, $, a field code); or unquoted, holding none of the reserved
// characters (tab, line break, " ' \ > < ~ | & ; $ * ? # ( ) `). Field codes
// stand outside quotes: %f %F %u %U %i %c %k, %% a percent sign, the
// deprecated %d %D %n %N %v %m dropped; at most one of %f %F %u %U, and
// %F %U %i only as whole arguments. The program is literal text, an
// absolute path or a name to find in PATH.
// Throws std::invalid_argument saying what is wrong.
ExecLine ParseExecLine(const std::string& exec);

// What the field codes stand for.
struct ExecValues {
  // The link for %u %U, or its file name for %f %F; none (false) when
  // there is no link: an argument that carries the link is then left out.
  bool has_link = false;
  std::string link;
  std::string icon;        // %i: "--icon" and this, nothing when empty
  std::string name;        // %c
  std::string entry_file;  // %k
};

// The command: the program, then each argument, the field codes filled in;
// each value stays one argument whatever it holds.
std::vector<std::string> ExpandExecLine(const ExecLine& line, const ExecValues& values);

// The local file a link names, for a program that opens only files: an
// absolute path as it is; a file:// link whose host is empty or
// "localhost", with its %XX escapes decoded. Throws std::invalid_argument
// saying why for anything else: another kind of link, a file on another
// host, a link with a query or fragment, a bad or control-character escape.
std::string LocalFileOfLink(const std::string& link);

}  // namespace platform::services
