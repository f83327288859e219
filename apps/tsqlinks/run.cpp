// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/run.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tsqlinks/drawing_files.h"
#include "apps/tsqlinks/drawing_reader.h"
#include "apps/tsqlinks/graphviz.h"
#include "apps/tsqlinks/message.h"
#include "apps/tsqlinks/move_commands.h"
#include "apps/tsqlinks/output.h"
#include "apps/tsqlinks/parallel_drawings.h"
#include "links/text.h"
#include "platform/path_text.h"
#include "report/link_graph.h"
#include "report/links_here.h"
#include "services/posix_file_probe.h"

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

Records RecordsOf(Action action) {
  if (action == Action::kRelink) return Records::kChanges;
  return action == Action::kCheck ? Records::kCheckedRows : Records::kRows;
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err, bool err_is_terminal) {
  if (options.action == Action::kMove) return RunMove(options, out, err);
  if (options.action == Action::kRenameSheet) return RunRenameSheet(options, out, err);
  platform::services::PosixFileProbe probe;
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

  // The rows and changes go out as each drawing's result comes in, in the
  // order of the drawings: only the picture is kept whole, as its text.
  const bool graph = options.action == Action::kGraph;
  RecordWriter writer(out, options.format, TableWidth(options), RecordsOf(options.action));
  const RecordFormat format(options.format, RecordsOf(options.action));
  report::LinkGraphBuilder picture(probe, DisplayPath);
  RelinkTally tally;
  std::size_t opened = 0;  // drawings read
  std::size_t rows = 0;    // rows written (or drawn)
  bool broken = false;
  const WorkMaker make = [&]() -> DrawingWork {
    auto reader =
        std::make_shared<DrawingReader>(options, destination, files, graph ? nullptr : &format);
    return [reader](const std::string& drawing) { return reader->Read(drawing); };
  };
  {
    Progress progress(err, files.drawings.size(), err_is_terminal);
    const ResultTaker take = [&](std::size_t index, DrawingResult result) {
      progress.Step(index + 1, DisplayPath(files.drawings[index]));
      for (const std::string& message : result.messages) Say(err, message);
      failed = failed || result.failed;
      opened += result.opened ? 1 : 0;
      broken = broken || result.broken;
      for (const report::LinkRow& row : result.rows) picture.Add(row);
      for (const FormattedRecord& record : result.records) writer.Add(record);
      rows += result.records.size() + result.rows.size();
      if (options.action != Action::kRelink) return;
      if (result.unsaved) {
        tally.unwritten += result.records.size();
        ++tally.unsaved;
      } else if (!result.records.empty()) {
        tally.written += result.records.size();
        ++tally.saved;
      }
    };
    ForEachDrawing(files.drawings, options.jobs == 0 ? ProcessorCount() : options.jobs, make, take);
  }

  // Nothing read, and something failed: the messages say it all, without
  // an empty table above them.
  if (failed && opened == 0) return kExitError;
  if (graph) {
    try {
      const std::string dot = picture.Text();
      out << (options.format == Format::kSvg ? RenderSvg(dot) : dot);
    } catch (const GraphvizError& error) {
      Say(err, error.what());
      return kExitError;
    }
    return failed ? kExitError : kExitOk;
  }
  try {
    writer.Finish();
  } catch (const std::runtime_error& error) {
    Say(err, error.what());
    return kExitError;
  }
  if (options.action == Action::kRelink) {
    Say(err, RelinkSummary(tally, options.write, files.duplicates.size()));
    return failed ? kExitError : kExitOk;
  }
  if (failed) return kExitError;
  if (destination && rows == 0) {
    Say(err, "no link in " + Counted(files.drawings.size(), "drawing", "drawings") + " opens " +
                 options.target);
    return kExitNoLink;
  }
  if (options.action == Action::kCheck && broken) return kExitBroken;
  return kExitOk;
}

}  // namespace tsqlinks
