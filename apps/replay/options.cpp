// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/options.h"

#include <string_view>

namespace replay {

namespace {

// Turns the argument list into an Options value in one pass from left to right, then checks the
// combination as a whole. Plain words become drawings, flags set a bool, and options with a value
// write through a pointer to their target field. The first problem met throws UsageError, so a
// caller gets either a complete Options or none. The usage and version texts that the flags ask
// for are built here as plain strings, and printing them is left to the caller.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool only_drawings = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // After "--" this branch takes whatever follows, so "-x" or even "-" is then a drawing.
    if (only_drawings || argument == "-" || !StartsWith(argument, "-")) {
      if (argument == "-" && !only_drawings) {
        throw UsageError("\"-\" is not a drawing (standard input is read with --script -)");
      }
      options.drawings.push_back(argument);
      continue;
    }
    if (argument == "--") {
      only_drawings = true;
      continue;
    }
    if (argument == "-h" || argument == "--help") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    if (argument == "--desktop") {
      options.desktop = true;
      continue;
    }
    // Options with a value: "--name VALUE", "--name=VALUE", "-s VALUE".
    std::string name = argument;
    // Only the first "=" of a "--" argument splits it: "--script=a=b" gives the name "--script"
    // and the value "a=b". "-s=a" is not split and ends as an unknown option, and so does
    // "--desktop=1", since flags are matched whole above.
    std::optional<std::string> value;
    if (auto equals = argument.find('=');
        StartsWith(argument, "--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    std::string* target = nullptr;
    if (name == "-s" || name == "--script") {
      if (options.script) throw UsageError("--script given twice");
      // Making the optional non-empty here is what lets a second --script be noticed; the other
      // options with a value simply keep the last one given.
      options.script.emplace();
      target = &*options.script;
    } else if (name == "-l" || name == "--language") {
      target = &options.language;
    } else if (name == "--resources") {
      target = &options.resource_folder;
    } else if (name == "--web-program") {
      target = &options.web_program;
    } else {
      throw UsageError("unknown option " + name);
    }
    if (!value) {
      if (i + 1 >= arguments.size()) throw UsageError(name + " needs a value");
      // Advancing `i` consumes the next argument, so the loop does not read it again as a drawing
      // or an option. It is taken whatever it begins with, which is how "--script -" works.
      value = arguments[++i];
    }
    // "--script=" arrives here with a value that is present but empty, so it is refused instead of
    // taking the next argument.
    if (value->empty()) throw UsageError(name + " needs a non-empty value");
    *target = *value;
  }
  // This conflict is reported even when --help or --version is given; only the check for a missing
  // drawing lets those pass.
  if (options.desktop && options.script) {
    throw UsageError("--desktop and --script exclude each other");
  }
  if (!options.help && !options.version && !options.desktop && options.drawings.empty()) {
    throw UsageError("no drawing given");
  }
  return options;
}

std::string UsageText() {
  return R"(Usage: tsqhost [OPTIONS] DRAWING... [--script FILE]
   or: tsqhost [OPTIONS] --desktop [DRAWING...]

Opens the drawings (.tsq) in the substitute drafting program, starts the
hyperlink command on the last one (the active drawing), replays a session
script and prints a transcript on standard output, one line per effect a
user would see. The script language and the transcript lines are described
in docs/session-scripts.md of the documents (installed from the package:
/usr/share/doc/tsqhyperlinks/docs/session-scripts.md).

Without a script, on a display (QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY
set), tsqhost opens the desktop viewer on the drawings instead, with the
command started: a person uses it with the pointer (docs/desktop.md).

Options:
  -s, --script FILE    the session script; "-" reads standard input. Without
                       it the script is read from standard input when that is
                       not a terminal; when it is a terminal, the desktop
                       viewer opens on a display.
      --desktop        open the desktop viewer, also when standard input is
                       not a terminal; needs a display and a build with the
                       viewer.
  -l, --language LANG  the user's language for the command's texts: the
                       resource file tsqHyperLinks_LANG.txt is used, or the
                       English one when there is none. Default: the language
                       of the locale (LC_ALL, LC_MESSAGES, LANG; en for C).
      --resources DIR  a further folder in which the resource files are looked
                       for, besides the folder of the program.
      --web-program PROGRAM
                       the program registered for web pages (".htm"), instead
                       of the desktop's default, so that transcripts read the
                       same on every machine.
  -h, --help           this text.
      --version        the program's version.
      --               the remaining arguments are drawings.

Paths of documents in the transcript are shown relative to the working
folder when they lie inside it. Programs that following a web link would
start are not run: the transcript shows them as `started PROGRAM "LINK"`.

Exit codes:
  0  the whole script ran (or the viewer was closed)
  1  a step failed at run time, an expectation did not hold, or a failure
     escaped a command handler (the transcript goes on to that point)
  2  bad command line or bad script: nothing ran; or the desktop viewer was
     asked for without a display or in a build without it
  3  a drawing named on the command line could not be opened
)";
}

// The three parts are joined as adjacent string literals, so TSQ_VERSION must be defined by the
// build as a quoted string.
std::string VersionText() { return "tsqhost " TSQ_VERSION "\n"; }

}  // namespace replay
