#include "apps/tsqlinks/run.h"

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/tsqlinks/drawing_files.h"
#include "apps/tsqlinks/graphviz.h"
#include "apps/tsqlinks/message.h"
#include "apps/tsqlinks/move_commands.h"
#include "apps/tsqlinks/output.h"
#include "host/error.h"
#include "links/text.h"
#include "platform/path_text.h"
#include "platform/posix/posix_file_probe.h"
#include "report/link_check.h"
#include "report/link_graph.h"
#include "report/link_report.h"
#include "report/links_here.h"
#include "report/relink.h"
#include "substitute/host.h"

namespace tsqlinks {

namespace {

// Runs past this many drawings show progress even when stderr is no terminal.
constexpr std::size_t kManyDrawings = 50;

// One line per drawing on a terminal, rewritten in place; otherwise one
// line every kManyDrawings drawings of a long run.
class Progress {
 public:
  Progress(std::ostream& err, std::size_t total, bool terminal)
      : err_(err), total_(total), terminal_(terminal) {}
  ~Progress() {
    if (shown_) err_ << "\r\033[K" << std::flush;
  }
  void Step(std::size_t done, const std::string& drawing) {
    if (terminal_ && total_ > 1) {
      err_ << "\r\033[K[" << done << "/" << total_ << "] " << links::Escaped(drawing) << std::flush;
      shown_ = true;
    } else if (!terminal_ && total_ >= kManyDrawings && done % kManyDrawings == 0) {
      err_ << "tsqlinks: " << done << " of " << total_ << " drawings done\n";
    }
  }

 private:
  std::ostream& err_;
  std::size_t total_;
  bool terminal_;
  bool shown_ = false;
};

std::string MessageOf(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const host::Error*>(&failure)) return error->Description();
  return failure.what();
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What a relink did over all its drawings.
struct RelinkTally {
  std::size_t written = 0;  // changes in drawings saved
  std::size_t saved = 0;
  std::size_t unwritten = 0;  // changes in drawings not saved for a refusal or failure
  std::size_t unsaved = 0;
};

// The closing line of a relink: what was written (or, in a dry run, would
// be), what was not and why not, and the names taken for one drawing.
std::string RelinkSummary(const RelinkTally& tally, bool write, std::size_t duplicates) {
  std::string text;
  if (write) {
    text += Counted(tally.written, "change", "changes") + " written, " +
            Counted(tally.saved, "drawing", "drawings") + " saved";
    if (tally.unsaved > 0) {
      text += "; " + Counted(tally.unwritten, "change", "changes") + " in " +
              Counted(tally.unsaved, "drawing", "drawings") + " not written";
    }
  } else {
    text += Counted(tally.written + tally.unwritten, "change", "changes") + " found";
    if (tally.unsaved > 0) {
      text += ", " + std::to_string(tally.unwritten) + " of them in " +
              Counted(tally.unsaved, "drawing", "drawings") + " that --write would not save";
    }
    text += "; nothing written (dry run: give --write to change the drawings)";
  }
  if (duplicates > 0) {
    text += "; " + Counted(duplicates, "name", "names") + " reached a drawing taken already";
  }
  return text;
}

// A save replaces a drawing under the name it was opened by: its other
// hard links, taken for the same drawing and so not relinked, keep the
// links it had. Each is named, so that it can be relinked on its own.
void NoteHardLinks(std::ostream& err, const DrawingFiles& files, const std::string& drawing,
                   bool written) {
  std::set<std::string> named;  // one file reached through a symbolic link too is named once
  for (const DuplicateName& duplicate : files.duplicates) {
    if (!duplicate.hard_link || duplicate.taken_as != drawing) continue;
    if (!named.insert(duplicate.real_path).second) continue;
    Say(err, DisplayPath(duplicate.name) + ": a hard link of " + DisplayPath(drawing) + ", which " +
                 (written ? "was saved" : "--write would save") +
                 " as a new file under that name; " + DisplayPath(duplicate.name) +
                 " keeps its links as they were (relink it on its own)");
  }
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err, bool err_is_terminal) {
  if (options.action == Action::kMove) return RunMove(options, out, err);
  if (options.action == Action::kRenameSheet) return RunRenameSheet(options, out, err);
  platform::posix::PosixFileProbe probe;
  std::optional<report::LinkDestination> destination;
  std::vector<std::string> paths = options.paths;
  if (options.action == Action::kLinksTo) {
    destination = report::DestinationOf(
        options.target, platform::Utf8FromPath(std::filesystem::current_path()), probe);
    if (paths.empty()) paths.push_back(".");  // the working folder, as mv has it
  }
  const DrawingFiles files = FindDrawings(paths);
  bool failed = !files.errors.empty();
  for (const std::string& error : files.errors) Say(err, error);
  if (options.action != Action::kRelink && !files.duplicates.empty()) {
    Say(err, Counted(files.duplicates.size(), "name", "names") +
                 " reached a drawing taken already; each drawing is read once");
  }

  substitute::HostOptions host_options;
  host_options.print_reports = false;
  substitute::Host host(host_options);
  const report::ObjectNamer namer = [&host](const std::shared_ptr<host::GraphicObject>& object) {
    return host.ObjectId(object);
  };
  const report::RelinkRule rule{options.from, options.to, options.any_drive_case};

  std::vector<report::LinkRow> rows;
  std::vector<report::RelinkChange> changes;
  RelinkTally tally;
  std::size_t opened = 0;  // drawings read
  {
    Progress progress(err, files.drawings.size(), err_is_terminal);
    std::size_t done = 0;
    for (const std::string& drawing : files.drawings) {
      progress.Step(++done, DisplayPath(drawing));
      std::shared_ptr<host::Document> document;
      try {
        const std::string absolute =
            platform::Utf8FromPath(std::filesystem::absolute(platform::PathFromUtf8(drawing)));
        document = host.Application()->Documents()->Open(absolute, false);
        ++opened;
      } catch (const std::exception& failure) {
        Say(err, MessageOf(failure));
        failed = true;
        continue;
      }
      if (options.action == Action::kRelink) {
        report::RelinkResult result = report::Relink(*document, rule, options.write, namer);
        changes.insert(changes.end(), result.changes.begin(), result.changes.end());
        for (const std::string& failure : result.failures) {
          Say(err, DisplayPath(drawing) + ": " + failure);
          failed = true;
        }
        if (result.failures.empty()) {
          tally.written += result.changes.size();
          tally.saved += result.changes.empty() ? 0 : 1;
          if (!result.changes.empty()) NoteHardLinks(err, files, drawing, options.write);
        } else if (!result.changes.empty()) {
          tally.unwritten += result.changes.size();
          ++tally.unsaved;
          Say(err, DisplayPath(drawing) + ": " +
                       (options.write ? "not saved: none of its "
                                      : "--write would not save it: none of its ") +
                       Counted(result.changes.size(), "change", "changes") +
                       (options.write ? " is written" : " would be written"));
        }
      } else {
        std::vector<report::LinkRow> read = report::ReadLinks(*document, namer);
        if (options.action == Action::kCheck || options.action == Action::kGraph) {
          report::CheckLinks(*host.Application(), probe, read);
        } else if (destination) {
          read = report::LinksTo(read, *destination, probe);
        }
        rows.insert(rows.end(), read.begin(), read.end());
      }
      // Unsaved changes of a relink that failed part-way are dropped here.
      try {
        document->Close(false);
      } catch (const std::exception& failure) {
        Say(err, DisplayPath(drawing) + ": " + MessageOf(failure));
      }
    }
  }

  // Nothing read, and something failed: the messages say it all, without
  // an empty table above them.
  if (failed && opened == 0) return kExitError;
  const std::size_t width = TableWidth(options);
  if (options.action == Action::kRelink) {
    WriteChanges(out, options.format, width, changes);
    Say(err, RelinkSummary(tally, options.write, files.duplicates.size()));
    return failed ? kExitError : kExitOk;
  }
  if (options.action == Action::kGraph) {
    const std::string dot = report::LinkGraph(rows, probe, DisplayPath);
    try {
      out << (options.format == Format::kSvg ? RenderSvg(dot) : dot);
    } catch (const GraphvizError& error) {
      Say(err, error.what());
      return kExitError;
    }
    return failed ? kExitError : kExitOk;
  }
  WriteRows(out, options.format, width, rows, options.action == Action::kCheck);
  if (failed) return kExitError;
  if (destination && rows.empty()) {
    Say(err, "no link in " + Counted(files.drawings.size(), "drawing", "drawings") + " opens " +
                 options.target);
    return kExitNoLink;
  }
  if (options.action == Action::kCheck && report::AnyBroken(rows)) return kExitBroken;
  return kExitOk;
}

}  // namespace tsqlinks
