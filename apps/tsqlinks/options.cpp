#include "apps/tsqlinks/options.h"

namespace tsqlinks {

std::string UsageText() {
  return R"(Usage: tsqlinks list|check|relink [options] DRAWING|FOLDER...
       tsqlinks links-to [options] TARGET [DRAWING|FOLDER...]
       tsqlinks graph [--format dot|svg] DRAWING|FOLDER...

Lists, checks or moves the links stored in drawings (.tsq). A folder is
searched for drawings, with its sub-folders.

  list     every link: drawing, sheet, object, name, default, kind, target
           as stored and the file it opens
  check    the same with a status: whether the linked drawing opens and has
           its sheet, the linked file exists, the web address is well formed,
           each object has one default link and its sheet entries match its
           links; exit code 1 when a link is broken
  relink   replaces a prefix of link targets (and of sheet entries, so that
           drawing links still reach their sheet); lists the changes only,
           unless --write is given
  links-to every link that opens TARGET: a drawing, a drawing and one of
           its sheets ("plan.tsq!First floor"), or any file, matched by the
           file the link really opens; the set is TARGET's folder unless
           drawings or folders are given; exit code 1 when nothing links
           there
  graph    a picture of the links: drawings and their sheets as boxes,
           links as arrows labelled with their names, broken links red
           (their reasons as tooltips), web and file targets grouped by
           host and folder; Graphviz DOT text, or SVG laid out by dot

Options:
  --format table|csv|json   output format (default: table); for graph
           dot|svg          (default: dot)
  --from PREFIX             relink: the prefix to replace, such as a folder
  --to PREFIX               relink: what replaces it
  --ignore-drive-case       relink: a drive letter in --from ("C:") matches
                            in either case
  --write                   relink: change the drawings and save them
  --help                    this text
  --version                 the program's version

A prefix matches at the start of a target, or after its "file://", and
ends where a path part ends. Relative targets are resolved against the
folder of the drawing that holds the link.

Exit codes: 0 all well; 1 check found a broken link; 2 a usage error, or a
drawing that could not be read or saved (the others are still done).
)";
}

std::string VersionText() { return "tsqlinks " TSQ_VERSION "\n"; }

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool have_action = false;
  bool have_from = false;
  bool have_to = false;
  bool have_target = false;
  bool have_format = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
      return arguments[++i];
    };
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
    } else if (argument == "--") {
      options.paths.insert(options.paths.end(), arguments.begin() + static_cast<long>(i) + 1,
                           arguments.end());
      break;
    } else if (argument.starts_with("-") && argument != "-") {
      throw UsageError("unknown option " + argument);
    } else if (!have_action) {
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
      } else {
        throw UsageError("unknown command '" + argument +
                         "' (list, check, relink, links-to or graph)");
      }
      have_action = true;
    } else if (options.action == Action::kLinksTo && !have_target) {
      options.target = argument;
      have_target = true;
    } else {
      options.paths.push_back(argument);
    }
  }
  if (!have_action) {
    throw UsageError("no command given (list, check, relink, links-to or graph)");
  }
  const bool picture = options.format == Format::kDot || options.format == Format::kSvg;
  if (options.action == Action::kGraph) {
    if (!have_format) options.format = Format::kDot;
    if (have_format && !picture) throw UsageError("graph writes --format dot or svg");
  } else if (picture) {
    throw UsageError("--format dot and svg belong to graph");
  }
  if (options.action == Action::kLinksTo) {
    if (!have_target || options.target.empty()) throw UsageError("links-to needs a target");
  } else if (options.paths.empty()) {
    throw UsageError("no drawing or folder given");
  }
  const bool relink = options.action == Action::kRelink;
  if (relink && (!have_from || !have_to)) throw UsageError("relink needs --from and --to");
  if (relink && options.from.empty()) throw UsageError("--from must not be empty");
  if (!relink && (have_from || have_to || options.write || options.any_drive_case)) {
    throw UsageError("--from, --to, --write and --ignore-drive-case belong to relink");
  }
  return options;
}

}  // namespace tsqlinks
