// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/drawing_reader.h"

#include <exception>
#include <filesystem>
#include <set>
#include <utility>

#include "host/error.h"
#include "platform/path_text.h"
#include "report/link_check.h"
#include "report/link_report.h"
#include "report/relink.h"
#include "services/posix_file_probe.h"
#include "substitute/host.h"

namespace tsqlinks {

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

substitute::HostOptions QuietHost() {
  substitute::HostOptions options;
  options.print_reports = false;
  return options;
}

// A save replaces a drawing under the name it was opened by: its other
// hard links, taken for the same drawing and so not relinked, keep the
// links it had. Each is named, so that it can be relinked on its own.
void NoteHardLinks(std::vector<std::string>& messages, const DrawingFiles& files,
                   const std::string& drawing, bool written) {
  std::set<std::string> named;  // one file reached through a symbolic link too is named once
  for (const DuplicateName& duplicate : files.duplicates) {
    // Only hard links taken for this very drawing count; symbolic links and the duplicates of
    // other drawings are skipped.
    if (!duplicate.hard_link || duplicate.taken_as != drawing) continue;
    if (!named.insert(duplicate.real_path).second) continue;
    messages.push_back(DisplayPath(duplicate.name) + ": a hard link of " + DisplayPath(drawing) +
                       ", which " + (written ? "was saved" : "--write would save") +
                       " as a new file under that name; " + DisplayPath(duplicate.name) +
                       " keeps its links as they were (relink it on its own)");
  }
}

}  // namespace

std::string MessageOf(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const host::Error*>(&failure)) return error->Description();
  return failure.what();
}

// What one reader shares between its drawings. The references must outlive it, and since namer
// captures `this`, the object must stay where it was built, which the reader's unique_ptr ensures.
struct DrawingReader::State {
  State(const Options& options_in, const std::optional<report::LinkDestination>& destination_in,
        const DrawingFiles& files_in, const RecordFormat* format_in)
      : options(options_in),
        destination(destination_in),
        files(files_in),
        format(format_in),
        host(QuietHost()),
        rule{options.from, options.to, options.any_drive_case},
        namer([this](const std::shared_ptr<host::GraphicObject>& object) {
          return host.ObjectId(object);
        }) {}

  // The changes become records whether or not they are written, since report::Relink gets
  // options.write and a run without it still lists them. `format` is used unchecked, so a relink
  // needs one.
  void Relink(host::Document& document, const std::string& drawing, DrawingResult& result) {
    const report::RelinkResult relinked = report::Relink(document, rule, options.write, namer);
    for (const report::RelinkChange& change : relinked.changes) {
      result.records.push_back(format->Of(change));
    }
    for (const std::string& failure : relinked.failures) {
      result.messages.push_back(DisplayPath(drawing) + ": " + failure);
      result.failed = true;
    }
    // With nothing to change there is no save to speak of, so neither the hard links nor an
    // unsaved state are mentioned, even after failures.
    if (relinked.changes.empty()) return;
    if (relinked.failures.empty()) {
      NoteHardLinks(result.messages, files, drawing, options.write);
      return;
    }
    // A single failure holds back the whole drawing: with two changes and one failure the message
    // ends "not saved: none of its 2 changes is written".
    result.unsaved = true;
    result.messages.push_back(
        DisplayPath(drawing) + ": " +
        (options.write ? "not saved: none of its " : "--write would not save it: none of its ") +
        Counted(relinked.changes.size(), "change", "changes") +
        (options.write ? " is written" : " would be written"));
  }

  void ReadRows(host::Document& document, DrawingResult& result) {
    std::vector<report::LinkRow> rows = report::ReadLinks(document, namer);
    // A check or graph looks at every row, so a destination narrows the rows for the other actions
    // only.
    if (options.action == Action::kCheck || options.action == Action::kGraph) {
      report::CheckLinks(*host.Application(), probe, rows);
    } else if (destination) {
      rows = report::LinksTo(rows, *destination, probe);
    }
    for (report::LinkRow& row : rows) {
      // One row with problems marks the whole drawing as broken, and later rows without any do not
      // clear it.
      result.broken = result.broken || !row.problems.empty();
      if (format != nullptr) result.records.push_back(format->Of(row));
    }
    // Formatted records stand in for the rows, so result.rows is filled only when there is no
    // format.
    if (format != nullptr) return;
    // The rows outlive the drawing, which is closed next: none keeps an
    // object of it.
    for (report::LinkRow& row : rows) {
      row.on_sheet.reset();
      row.graphic.reset();
    }
    result.rows = std::move(rows);
  }

  const Options& options;
  const std::optional<report::LinkDestination>& destination;
  const DrawingFiles& files;
  const RecordFormat* format;
  substitute::Host host;
  platform::services::PosixFileProbe probe;
  const report::RelinkRule rule;
  const report::ObjectNamer namer;
};

DrawingReader::DrawingReader(const Options& options,
                             const std::optional<report::LinkDestination>& destination,
                             const DrawingFiles& files, const RecordFormat* format)
    : state_(std::make_unique<State>(options, destination, files, format)) {}

DrawingReader::~DrawingReader() = default;

// A drawing that cannot be opened gives a result with a message and `failed` set, so the caller
// can go on to the next. A failure while reading or relinking is thrown on to the caller once the
// drawing is closed.
DrawingResult DrawingReader::Read(const std::string& drawing) {
  DrawingResult result;
  std::shared_ptr<host::Document> document;
  try {
    // The host is given an absolute path, while messages keep using `drawing` as it was named.
    const std::string absolute =
        platform::Utf8FromPath(std::filesystem::absolute(platform::PathFromUtf8(drawing)));
    document = state_->host.Application()->Documents()->Open(absolute, false);
    result.opened = true;
  } catch (const std::exception& failure) {
    result.messages.push_back(MessageOf(failure));
    result.failed = true;
    return result;
  }
  // Unsaved changes of a relink that failed part-way are dropped here.
  auto close = [&] {
    // A failure to close becomes a message and must not escape: this also runs inside the handler
    // below, where it would take the place of the exception being passed on.
    try {
      document->Close(false);
    } catch (const std::exception& failure) {
      result.messages.push_back(DisplayPath(drawing) + ": " + MessageOf(failure));
    }
  };
  try {
    if (state_->options.action == Action::kRelink) {
      state_->Relink(*document, drawing, result);
    } else {
      state_->ReadRows(*document, result);
    }
  } catch (...) {
    // The drawing is closed before the exception leaves, because the host outlives this call and
    // would otherwise still hold it open when the next one is read.
    close();
    throw;
  }
  close();
  return result;
}

}  // namespace tsqlinks
