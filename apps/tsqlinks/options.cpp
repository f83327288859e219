// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/options.h"

namespace tsqlinks {

// The defaults named in this text are set in code, such as dot for graph in ParseOptions, so a
// change to one needs a change here.
std::string UsageText() {
  return R"(Usage: tsqlinks list|check|relink [options] DRAWING|FOLDER...
       tsqlinks links-to [options] TARGET [DRAWING|FOLDER...]
       tsqlinks graph [--format dot|svg] DRAWING|FOLDER...
       tsqlinks mv [--write] [--set FOLDER]... OLD.tsq NEW.tsq
       tsqlinks rename-sheet [--write] [--set FOLDER]... DRAWING OLD NEW

Lists, checks or moves the links stored in drawings (.tsq). A folder is
searched for drawings, with its sub-folders. Each file is taken once, however
many names reach it (symbolic links, hard links, a folder and a drawing in it).

  list     every link: drawing, sheet, object, name, default, kind, target
           as stored and the file it opens
  check    the same with a status: whether the linked drawing opens and has
           its sheet, the linked file exists, the web address is well formed,
           each object has one default link and its sheet entries match its
           links; exit code 1 when a link is broken
  relink   replaces a prefix of link targets (and of sheet entries, so that
           drawing links still reach their sheet); lists the changes only,
           unless --write is given. A drawing is relinked whole or not at
           all: a change that would give two sheet entries one name, or put
           a "!" into a drawing link's path, is refused (in the dry run too)
  links-to every link that opens TARGET: a drawing, a drawing and one of
           its sheets ("plan.tsq!First floor"), or any file, matched by the
           file the link really opens; the set is the working folder unless
           drawings or folders are given; exit code 1 when nothing links
           there
  graph    a picture of the links: drawings and their sheets as boxes,
           links as arrows labelled with their names, broken links red
           (their reasons as tooltips), web and file targets grouped by
           host and folder; Graphviz DOT text, or SVG laid out by dot
  mv       moves a drawing to another file and rewrites every link of the
           set (the --set folders, else the working folder) that opened it,
           and the relative links of the drawing itself, so that each opens
           what it opened; lists the changes only, unless --write is given
  rename-sheet
           renames a sheet of a drawing and rewrites every link of the set
           that opened it; lists the changes only, unless --write is given

Options:
  --format table|csv|json   output format (default: table); for graph
           dot|svg          (default: dot)
  --width COLUMNS           fit the table in so many columns, cutting the
                            middle of long texts, one block per row when
                            narrow; 0 for no limit (default: the terminal's
                            width, no limit when the output is no terminal)
  --from PREFIX             relink: the prefix to replace, such as a folder
  --to PREFIX               relink: what replaces it
  --ignore-drive-case       relink: a drive letter in --from ("C:") matches
                            in either case
  --write                   relink, mv, rename-sheet: change the drawings and
                            save them
  --set FOLDER              mv, rename-sheet: a folder whose drawings' links
                            follow (may be given more than once)
  -j, --jobs N              read N drawings at once, each in a process of its
                            own (default: one per processor); the output is
                            the same for every N, in the order of the
                            drawings (mv and rename-sheet: the reading of the
                            set before anything is written)
  --help                    this text
  --version                 the program's version

A prefix matches at the start of a target, or after its "file://", and
ends where a path part ends. Relative targets are resolved against the
folder of the drawing that holds the link.

Exit codes: 0 all well; 1 check found a broken link; 2 a usage error, or a
drawing that could not be read or saved (the others are still done).
)";
}

// TSQ_VERSION must be a macro for a string literal, as the compiler joins it with the literals on
// either side.
std::string VersionText() { return "tsqlinks " TSQ_VERSION "\n"; }

namespace {
// Used by both errors about the command. A new command has to be added here, to the chain in
// ParseOptions and to the usage text.
constexpr char kCommands[] = "list, check, relink, links-to, graph, mv or rename-sheet";
}  // namespace

// Works in two passes: the loop stores each argument as it comes, and the checks after it look at
// the whole. Options may therefore stand before or after the command. Anything that does not fit
// throws UsageError.
Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  // These flags tell a value that was given from a default or an empty one: --to "" counts as
  // given, and graph can refuse a --format table that the user typed.
  bool have_action = false;
  bool have_from = false;
  bool have_to = false;
  bool have_target = false;
  bool have_format = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Takes the next argument and moves `i` on, so the loop does not see it again. The value is
    // taken as it is, even with a leading dash: --from -x gives "-x".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
      return arguments[++i];
    };
    // Returns at once, so no command is needed and what follows is not looked at. A mistake before
    // it is still reported.
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      return options;
    } else if (argument == "--version") {
      options.version = true;
      return options;
    } else if (argument == "--format") {
      const std::string& format = value();
      if (format == "table") {
        options.format = Format::kTable;
      } else if (format == "csv") {
        options.format = Format::kCsv;
      } else if (format == "json") {
        options.format = Format::kJson;
      } else if (format == "dot") {
        options.format = Format::kDot;
      } else if (format == "svg") {
        options.format = Format::kSvg;
      } else {
        throw UsageError("unknown format '" + format + "' (table, csv, json, dot or svg)");
      }
      have_format = true;
    } else if (argument == "--width") {
      const std::string& columns = value();
      std::size_t parsed = 0;
      // Checked by hand because std::stoul would take "+80" or " 80" and throw its own exceptions
      // for other texts. Five digits at most also keep the value within range.
      const bool digits = !columns.empty() && columns.size() <= 5 &&
                          columns.find_first_not_of("0123456789") == std::string::npos;
      if (digits) parsed = std::stoul(columns);
      // Zero passes, as it means no limit; any other width below kNarrowestWidth is refused.
      if (!digits || (parsed > 0 && parsed < kNarrowestWidth)) {
        throw UsageError("--width needs a number of columns, 0 or at least " +
                         std::to_string(kNarrowestWidth) + ", not '" + columns + "'");
      }
      options.width = parsed;
    } else if (argument == "-j" || argument == "--jobs" ||
               (argument.starts_with("-j") && argument.size() > 2)) {
      // Covers three spellings: "-j4" gives "4" from the same argument, while "-j 4" and "--jobs
      // 4" take the next one. "--jobs" is longer than two characters as well, but its second one
      // is a dash and not a "j".
      const std::string jobs =
          argument.size() > 2 && argument[1] == 'j' ? argument.substr(2) : value();
      const bool digits = !jobs.empty() && jobs.size() <= 4 &&
                          jobs.find_first_not_of("0123456789") == std::string::npos;
      // A text that is no number becomes 0, so the one check below refuses "x", "0" and anything
      // above kMostJobs.
      options.jobs = digits ? std::stoul(jobs) : 0;
      if (options.jobs == 0 || options.jobs > kMostJobs) {
        throw UsageError("-j needs a number of processes from 1 to " + std::to_string(kMostJobs) +
                         ", not '" + jobs + "'");
      }
    } else if (argument == "--from") {
      options.from = value();
      have_from = true;
    } else if (argument == "--to") {
      options.to = value();
      have_to = true;
    } else if (argument == "--ignore-drive-case") {
      options.any_drive_case = true;
    } else if (argument == "--write") {
      options.write = true;
    } else if (argument == "--set") {
      options.set.push_back(value());
    } else if (argument == "--") {
      // Whatever follows "--" is a path, even with a leading dash, so the command has to come
      // before it.
      options.paths.insert(options.paths.end(), arguments.begin() + static_cast<long>(i) + 1,
                           arguments.end());
      break;
    } else if (argument.starts_with("-") && argument != "-") {
      // A lone "-" is not taken for an option and falls through to the branches for plain words.
      throw UsageError("unknown option " + argument);
    } else if (!have_action) {
      // The first plain word is the command, and the later ones belong to it.
      if (argument == "list") {
        options.action = Action::kList;
      } else if (argument == "check") {
        options.action = Action::kCheck;
      } else if (argument == "relink") {
        options.action = Action::kRelink;
      } else if (argument == "links-to") {
        options.action = Action::kLinksTo;
      } else if (argument == "graph") {
        options.action = Action::kGraph;
      } else if (argument == "mv") {
        options.action = Action::kMove;
      } else if (argument == "rename-sheet") {
        options.action = Action::kRenameSheet;
      } else {
        throw UsageError("unknown command '" + argument + "' (" + kCommands + ")");
      }
      have_action = true;
    } else if (options.action == Action::kLinksTo && !have_target) {
      // The first word after links-to is its target; the rest are the drawings and folders to
      // search.
      options.target = argument;
      have_target = true;
    } else {
      options.paths.push_back(argument);
    }
  }
  if (!have_action) {
    throw UsageError(std::string("no command given (") + kCommands + ")");
  }
  const bool picture = options.format == Format::kDot || options.format == Format::kSvg;
  if (options.action == Action::kGraph) {
    // The general default is a table, which graph cannot write, so without --format it gets DOT. A
    // table format the user asked for is refused on the next line instead of being replaced.
    if (!have_format) options.format = Format::kDot;
    if (have_format && !picture) throw UsageError("graph writes --format dot or svg");
  } else if (picture) {
    throw UsageError("--format dot and svg belong to graph");
  }
  const bool moves = options.action == Action::kMove || options.action == Action::kRenameSheet;
  if (options.action == Action::kLinksTo) {
    // This branch comes first so that links-to skips the check for empty paths below: without any,
    // it searches the working folder.
    if (!have_target || options.target.empty()) throw UsageError("links-to needs a target");
  } else if (options.action == Action::kMove && options.paths.size() != 2) {
    // RunMove reads paths[0] and paths[1], and RunRenameSheet paths[0] to paths[2], without
    // checking the count themselves; they rely on these two tests.
    throw UsageError("mv needs the drawing and its new name");
  } else if (options.action == Action::kRenameSheet && options.paths.size() != 3) {
    throw UsageError("rename-sheet needs the drawing, the sheet and its new name");
  } else if (options.paths.empty()) {
    throw UsageError("no drawing or folder given");
  }
  const bool relink = options.action == Action::kRelink;
  // --to may be empty but has to be given; --from has to be given and hold something.
  if (relink && (!have_from || !have_to)) throw UsageError("relink needs --from and --to");
  if (relink && options.from.empty()) throw UsageError("--from must not be empty");
  // An option that the chosen command would not use is an error here and in the checks below, so
  // the user learns that it had no effect.
  if (!relink && (have_from || have_to || options.any_drive_case)) {
    throw UsageError("--from, --to and --ignore-drive-case belong to relink");
  }
  if (!relink && !moves && options.write) {
    throw UsageError("--write belongs to relink, mv and rename-sheet");
  }
  // The other commands take their drawings and folders as plain arguments.
  if (!moves && !options.set.empty()) throw UsageError("--set belongs to mv and rename-sheet");
  return options;
}

}  // namespace tsqlinks
