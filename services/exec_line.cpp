// SPDX-License-Identifier: Apache-2.0
#include "services/exec_line.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace platform::services {

namespace {

// Splits an Exec line into arguments, checks it, and later fills it with values to give a command.
// An argument is a row of pieces, each either literal text with code 0 or one field code.
// ParseExecLine passes each word to QuotedArgument or PlainArgument, which move the shared
// position `at` past what they read, and Check then tests the rules that need the whole line.
// ExpandExecLine counts on those rules, so its line has to come from ParseExecLine.
// LocalFileOfLink stands apart and turns a link into the file name that %f and %F need.
constexpr std::string_view kReserved = "\t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kFieldCodes = "fFuUick";
// These codes are accepted and give no text, while an unknown code is an error.
constexpr std::string_view kDeprecatedCodes = "dDnNvm";
constexpr std::string_view kLinkCodes = "fFuU";
// These may only be a whole word: "--url=%u" is accepted, "--url=%U" is refused.
constexpr std::string_view kWholeArgumentCodes = "FUi";

[[noreturn]] void Invalid(const std::string& what) { throw std::invalid_argument(what); }

std::string Shown(char c) {
  switch (c) {
    case '\t':
      return "a tab";
    case '\n':
      return "a line break";
    case '\r':
      return "a carriage return";
    default:
      return std::string("\"") + c + "\"";
  }
}

// Counted from one, so the program is word 1. Words dropped for their deprecated codes are not
// counted.
std::string Ordinal(std::size_t index) { return "word " + std::to_string(index + 1); }

// Text joins the last piece unless that is a field code. "a%cb" becomes three pieces, "a", the
// code c and "b", while a word without codes stays a single piece, which Check expects of the
// program.
void AddText(ExecArgument& argument, char c) {
  if (argument.pieces.empty() || argument.pieces.back().code != 0) argument.pieces.push_back({});
  argument.pieces.back().text += c;
}

// A quoted argument from just after its opening quote; `at` ends after
// the closing one.
ExecArgument QuotedArgument(std::string_view exec, std::size_t& at, std::size_t index) {
  ExecArgument argument;
  argument.pieces.push_back({});  // "" is an empty argument, not none
  while (true) {
    if (at == exec.size()) Invalid("the quote of " + Ordinal(index) + " is never closed");
    const char c = exec[at];
    if (c == '"') {
      ++at;
      break;
    }
    if (c == '\\') {
      // At the end of the line '\0' stands in for the missing character; it is no valid escape, so
      // the same test refuses it.
      const char next = at + 1 < exec.size() ? exec[at + 1] : '\0';
      if (next != '"' && next != '`' && next != '$' && next != '\\') {
        Invalid("a backslash inside the quotes of " + Ordinal(index) + " is followed by " +
                (at + 1 < exec.size() ? Shown(next) : "nothing") +
                "; only \\\" \\` \\$ \\\\ are escapes there");
      }
      AddText(argument, next);
      at += 2;
      continue;
    }
    if (c == '`' || c == '$') {
      Invalid(Shown(c) + " stands unescaped inside the quotes of " + Ordinal(index));
    }
    if (c == '%') {
      if (at + 1 < exec.size() && exec[at + 1] == '%') {
        AddText(argument, '%');
        at += 2;
        continue;
      }
      Invalid("the field code " + std::string(exec.substr(at, 2)) +
              " stands inside the quotes of " + Ordinal(index) +
              ", where field codes may not be used");
    }
    AddText(argument, c);
    ++at;
  }
  // A closing quote must be followed by a blank or the end: "a"b is refused, not joined into one
  // word.
  if (at < exec.size() && exec[at] != ' ') {
    Invalid(Ordinal(index) + " goes on after its closing quote");
  }
  return argument;
}

// An unquoted argument; `at` ends at the blank after it or the end.
ExecArgument PlainArgument(std::string_view exec, std::size_t& at, std::size_t index,
                           bool& only_dropped) {
  ExecArgument argument;
  only_dropped = true;
  while (at < exec.size() && exec[at] != ' ') {
    const char c = exec[at];
    if (kReserved.find(c) != std::string_view::npos) {
      Invalid(Ordinal(index) + " holds " + Shown(c) + " outside quotes");
    }
    if (c != '%') {
      AddText(argument, c);
      only_dropped = false;
      ++at;
      continue;
    }
    // Has to come before the code is read, since there is no character after the %.
    if (at + 1 == exec.size()) Invalid("the line ends in a lone %");
    const char code = exec[at + 1];
    at += 2;
    if (code == '%') {
      AddText(argument, '%');
      only_dropped = false;
    } else if (kFieldCodes.find(code) != std::string_view::npos) {
      argument.pieces.push_back({"", code});
      // A real field code keeps the word even if it expands to an empty text later. Only a word
      // made up of deprecated codes, such as %d, leaves only_dropped set.
      only_dropped = false;
    } else if (kDeprecatedCodes.find(code) == std::string_view::npos) {
      Invalid("%" + std::string(1, code) + " is no field code");
    }
  }
  return argument;
}

void Check(const ExecLine& line) {
  if (line.arguments.empty()) Invalid("it names no program");
  const ExecArgument& program = line.arguments.front();
  // The program must be one literal piece that is not empty, which rules out a field code and also
  // a program written as "".
  if (program.pieces.size() != 1 || program.pieces.front().code != 0 ||
      program.pieces.front().text.empty()) {
    Invalid("its program is not plain text");
  }
  const std::string& name = program.pieces.front().text;
  // A relative path such as "bin/tool" would depend on the folder the process happens to run in.
  if (name.front() != '/' && name.find('/') != std::string::npos) {
    Invalid("its program \"" + name + "\" is neither an absolute path nor a name to find in PATH");
  }
  std::size_t link_codes = 0;
  for (std::size_t index = 0; index < line.arguments.size(); ++index) {
    const ExecArgument& argument = line.arguments[index];
    for (const ExecPiece& piece : argument.pieces) {
      if (piece.code == 0) continue;
      if (kLinkCodes.find(piece.code) != std::string_view::npos) ++link_codes;
      if (kWholeArgumentCodes.find(piece.code) != std::string_view::npos &&
          argument.pieces.size() != 1) {
        Invalid(std::string("%") + piece.code + " stands inside " + Ordinal(index) +
                ", where it may only be an argument of its own");
      }
    }
  }
  // With at most one such code in the line, a single link_code is enough to describe it.
  if (link_codes > 1) Invalid("it holds more than one of %f %F %u %U");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

ExecLine ParseExecLine(const std::string& exec) {
  ExecLine line;
  std::size_t at = 0;
  while (true) {
    while (at < exec.size() && exec[at] == ' ') ++at;
    if (at == exec.size()) break;
    // Taken before the word is read, so it is the position the word will have if it is kept.
    const std::size_t index = line.arguments.size();
    if (exec[at] == '"') {
      // Steps over the opening quote, because QuotedArgument would take it for the closing one.
      ++at;
      line.arguments.push_back(QuotedArgument(exec, at, index));
      continue;
    }
    bool only_dropped = false;
    ExecArgument argument = PlainArgument(exec, at, index, only_dropped);
    // An argument of nothing but deprecated field codes goes with them.
    if (!only_dropped) line.arguments.push_back(std::move(argument));
  }
  Check(line);
  for (const ExecArgument& argument : line.arguments) {
    for (const ExecPiece& piece : argument.pieces) {
      if (kLinkCodes.find(piece.code) != std::string_view::npos && piece.code != 0) {
        line.link_code = piece.code;
      }
    }
  }
  return line;
}

// The words were split when the line was parsed, so a value holding blanks or quotes stays within
// one argument and needs no quoting.
std::vector<std::string> ExpandExecLine(const ExecLine& line, const ExecValues& values) {
  std::vector<std::string> command;
  for (const ExecArgument& argument : line.arguments) {
    // Each parsed argument has at least one piece: a quoted one starts with one, and a plain one
    // without any was dropped.
    const ExecPiece& first = argument.pieces.front();
    if (argument.pieces.size() == 1 && first.code == 'i') {
      // The icon code gives two arguments, or none at all when there is no icon.
      if (!values.icon.empty()) {
        command.emplace_back("--icon");
        command.push_back(values.icon);
      }
      continue;
    }
    std::string text;
    bool left_out = false;
    for (const ExecPiece& piece : argument.pieces) {
      switch (piece.code) {
        case 0:
          text += piece.text;
          break;
        case 'f':
        case 'F':
        case 'u':
        case 'U':
          // Without a link the whole word goes: "--url=%u" is dropped and no bare "--url=" is
          // left. Since a line has one link code at most, no later piece can reset this.
          left_out = !values.has_link;
          text += values.link;
          break;
        case 'c':
          text += values.name;
          break;
        case 'k':
          text += values.entry_file;
          break;
      }
    }
    if (!left_out) command.push_back(std::move(text));
  }
  return command;
}

std::string LocalFileOfLink(const std::string& link) {
  // An absolute path is taken as it stands; a "%20" in it is part of the name and is not decoded.
  if (!link.empty() && link.front() == '/') return link;
  // A link shorter than seven characters fails this comparison too, so the substr(7) below stays
  // in range.
  if (LowerCased(std::string_view(link).substr(0, 7)) != "file://") {
    Invalid("it is no local file");
  }
  const std::string_view rest = std::string_view(link).substr(7);
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) Invalid("it names no path");
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && LowerCased(host) != "localhost") {
    Invalid("it names a file on the host " + std::string(host) + ", not on this computer");
  }
  const std::string_view path = rest.substr(slash);
  // Tested before decoding, so an escaped "%3F" may still put a question mark into the file name.
  if (path.find_first_of("?#") != std::string_view::npos) {
    Invalid("it has a query or fragment, which is no part of a file name");
  }
  std::string name;
  for (std::size_t at = 0; at < path.size(); ++at) {
    if (path[at] != '%') {
      name += path[at];
      continue;
    }
    // A digit missing at the end of the path counts as -1, like a character that is no hex digit,
    // so "%4" is refused.
    const int high = at + 1 < path.size() ? HexValue(path[at + 1]) : -1;
    const int low = at + 2 < path.size() ? HexValue(path[at + 2]) : -1;
    if (high < 0 || low < 0) Invalid("it has a % that begins no escape");
    // "%41" gives 4 * 16 + 1 = 65, the letter A.
    const int byte = high * 16 + low;
    // This also keeps out "%00", which would cut the name short wherever it is passed on as a C
    // string.
    if (byte < 0x20 || byte == 0x7F) Invalid("it has an escaped control character");
    name += static_cast<char>(byte);
    // Skips the two digits; the loop's own step goes past the % sign.
    at += 2;
  }
  return name;
}

}  // namespace platform::services
