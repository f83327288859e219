// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/move_commands.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tsqlinks/drawing_files.h"
#include "apps/tsqlinks/message.h"
#include "apps/tsqlinks/output.h"
#include "apps/tsqlinks/parallel_drawings.h"
#include "host/error.h"
#include "links/targets.h"
#include "links/text.h"
#include "platform/path_text.h"
#include "report/failure_text.h"
#include "report/link_moves.h"
#include "report/link_rewrite.h"
#include "report/sheet_rename.h"
#include "services/posix_file_probe.h"
#include "substitute/host.h"

namespace tsqlinks {

namespace {

namespace fs = std::filesystem;

// `path` made absolute against the working folder.
std::string Absolute(const std::string& path) {
  // The file need not exist, as with mv's new name. Symbolic links are not resolved, so whether
  // two paths are one file is asked of Identity instead.
  return platform::Utf8FromPath(fs::absolute(platform::PathFromUtf8(path)));
}

// A rewrite of link texts for the drawing whose full name is given.
using RewriteFor = std::function<report::TextRewrite(const std::string& full_name)>;

// What a run will change: the drawings with changes, in set order, the
// changes, and what keeps them from being made.
struct Plan {
  // PlanDrawings lists a drawing here when it has at least one change; one with refusals alone
  // shows up in `refusals`.
  std::vector<std::string> drawings;
  std::vector<report::RelinkChange> changes;
  // One entry is enough to keep the whole run from writing.
  std::vector<std::string> refusals;
  bool failed = false;  // a drawing of the set could not be read
};

// The command's substitute host, probe and messages.
class MoveRun {
 public:
  // Keeps references to the options and both streams, which must outlive the run.
  MoveRun(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), host_(QuietHost()) {}

  platform::FileProbe& Files() { return probe_; }
  substitute::Host& Host() { return host_; }

  void Say(const std::string& message) { tsqlinks::Say(err_, message); }

  // Opens in this run's own host, which does the writing; PlanOne opens drawings in the hosts of
  // the workers.
  std::shared_ptr<host::Document> Open(const std::string& path) {
    return host_.Application()->Documents()->Open(Absolute(path), false);
  }

  // Swallows the failure, so that closing neither hides an error being handled nor undoes a save
  // that worked. It is static because PlanOne, which has no MoveRun, uses it too.
  static void Close(const std::shared_ptr<host::Document>& document) {
    try {
      document->Close(false);
    } catch (const std::exception&) {
      // The document goes with the host; a failed close changes no file.
    }
  }

  // The drawings of the set, each file once however often it is reached,
  // without the files whose identities are in `skipped`.
  std::vector<std::string> SetDrawings(const std::set<std::string>& skipped, bool& failed) {
    // Without --set the working folder is the set.
    const std::vector<std::string> folders =
        options_.set.empty() ? std::vector<std::string>{"."} : options_.set;
    const DrawingFiles files = FindDrawings(folders);
    for (const std::string& error : files.errors) {
      // A search error is reported and raises `failed`, but the drawings that were found are still
      // used.
      Say(error);
      failed = true;
    }
    std::vector<std::string> drawings;
    // Starting from the skipped identities lets one test do both jobs: insert fails for a skipped
    // file just as for one met before. If a.tsq and b.tsq are the same file, the first one found
    // is kept.
    std::set<std::string> seen = skipped;
    for (const std::string& drawing : files.drawings) {
      if (seen.insert(probe_.Identity(Absolute(drawing))).second) {
        drawings.push_back(drawing);
      }
    }
    return drawings;
  }

  // Adds to `plan` what `rewrite_for` changes in each of `drawings`, in
  // their order, changing nothing. The drawings are read by -j processes,
  // each with a host of its own.
  void PlanDrawings(const std::vector<std::string>& drawings, const RewriteFor& rewrite_for,
                    Plan& plan) {
    // Each call makes one host, and the returned function shares its ownership, so the host lives
    // as long as the work does. `rewrite_for` is held by reference and must last until
    // ForEachDrawing is done.
    const WorkMaker make = [&rewrite_for]() -> DrawingWork {
      auto host = std::make_shared<substitute::Host>(QuietHost());
      return [host, &rewrite_for](const std::string& drawing) {
        return PlanOne(*host, drawing, rewrite_for);
      };
    };
    // Collects one drawing's result into the plan; `index` leads back to the drawing's name, which
    // the result does not carry.
    const ResultTaker take = [&](std::size_t index, DrawingResult result) {
      for (const std::string& message : result.messages) Say(message);
      plan.failed = plan.failed || result.failed;
      plan.refusals.insert(plan.refusals.end(), result.refusals.begin(), result.refusals.end());
      if (!result.changes.empty()) plan.drawings.push_back(drawings[index]);
      plan.changes.insert(plan.changes.end(), result.changes.begin(), result.changes.end());
    };
    // Zero jobs stands for no -j given, since ParseOptions refuses a zero from the user.
    ForEachDrawing(drawings, options_.jobs == 0 ? ProcessorCount() : options_.jobs, make, take);
  }

  // Makes the planned changes of `drawing` and saves it; `before_save` may
  // change the document further. Returns whether it was saved.
  bool WriteDrawing(
      const std::string& drawing, const RewriteFor& rewrite_for,
      const std::function<void(const std::shared_ptr<host::Document>&)>& before_save = {}) {
    // Declared outside the try so that the handler can close it. It is still null there when Open
    // was what failed.
    std::shared_ptr<host::Document> document;
    try {
      document = Open(drawing);
      if (before_save) before_save(document);
      // The links are worked out afresh from the document just opened, not copied from the plan.
      // The `true` makes the changes in the document, where PlanOne passes false to list them.
      const report::RelinkResult result =
          report::RewriteLinks(*document, rewrite_for(document->FullName()), true, Namer());
      // RewriteLinks returns its failures instead of throwing them. Throwing the first one before
      // Save leaves the file as it was, so a drawing is changed whole or not at all.
      if (!result.failures.empty()) throw std::runtime_error(result.failures.front());
      document->Save();
    } catch (const std::exception& failure) {
      Say(DisplayPath(drawing) + ": not changed: " + report::FailureText(failure));
      if (document) Close(document);
      return false;
    }
    Close(document);
    return true;
  }

  // Prints the plan's changes, and its refusals on stderr.
  void Show(const Plan& plan) {
    // The changes can be shown as a table, CSV or JSON; any other format falls back to the table.
    WriteChanges(out_,
                 options_.format == Format::kTable || options_.format == Format::kCsv ||
                         options_.format == Format::kJson
                     ? options_.format
                     : Format::kTable,
                 TableWidth(options_), plan.changes);
    for (const std::string& refusal : plan.refusals) Say("cannot change " + refusal);
  }

  // The closing line of a dry run, and its exit code.
  int DryRunEnd(const Plan& plan, const std::string& what) {
    // Also reached with --write, when a refusal stops the run before it writes. Refusals are
    // looked at first, since the changes counted below could not be made anyway.
    if (!plan.refusals.empty()) {
      Say(what + ": nothing can be written: " + std::to_string(plan.refusals.size()) +
          (plan.refusals.size() == 1 ? " change cannot" : " changes cannot") + " be made");
      return kExitError;
    }
    Say(what + ": " + Count(plan.changes.size(), "link change") + " in " +
        Count(plan.drawings.size(), "drawing") +
        "; nothing written (dry run: give --write to make them)");
    // A drawing that could not be read makes this an error even though the other changes were
    // listed.
    return plan.failed ? kExitError : kExitOk;
  }

  // The closing line of a written run, and its exit code.
  int WrittenEnd(const std::string& what, std::size_t saved, std::size_t planned, bool failed) {
    // With 5 planned and 3 saved this says "2 of 5 drawings could not be written".
    if (saved < planned) {
      Say(what + ": " + std::to_string(planned - saved) + " of " + Count(planned, "drawing") +
          " could not be written (above); every file is whole, old or new: run the same command "
          "again to finish, it finds what is left");
      return kExitError;
    }
    Say(what + ": done, " + Count(saved, "drawing") + " saved");
    // Saving all that was planned is still an error when part of the set could not be read, as
    // links there may have been missed.
    return failed ? kExitError : kExitOk;
  }

  // Gives "1 drawing", but "0 drawings" and "2 drawings"; it suits nouns that take a plain "s".
  static std::string Count(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
  }

  report::ObjectNamer Namer() { return NamerOf(host_); }

 private:
  static substitute::HostOptions QuietHost() {
    substitute::HostOptions options;
    options.print_reports = false;
    return options;
  }
  // The namer refers to `host` and must not outlive it. It has to be the host that opened the
  // document, which is why PlanOne passes its worker's host and not host_.
  static report::ObjectNamer NamerOf(substitute::Host& host) {
    return [&host](const std::shared_ptr<host::GraphicObject>& object) {
      return host.ObjectId(object);
    };
  }

  // What `rewrite_for` changes in `drawing`, read through `host`.
  static DrawingResult PlanOne(substitute::Host& host, const std::string& drawing,
                               const RewriteFor& rewrite_for) {
    DrawingResult result;
    std::shared_ptr<host::Document> document;
    try {
      document = host.Application()->Documents()->Open(Absolute(drawing), false);
    } catch (const std::exception& failure) {
      // A drawing that cannot be opened becomes a message and a flag, not an exception, so the
      // rest of the set is still planned.
      result.messages.push_back(report::FailureText(failure));
      result.failed = true;
      return result;
    }
    report::RelinkResult planned;
    try {
      planned =
          report::RewriteLinks(*document, rewrite_for(document->FullName()), false, NamerOf(host));
    } catch (...) {
      // An exception from the rewriting is not turned into a result: the document is closed and
      // the error goes on to the caller.
      Close(document);
      throw;
    }
    Close(document);
    for (const std::string& failure : planned.failures) {
      // The drawing's name is put in here because Show later prints the refusals of the whole set
      // without saying where they came from.
      result.refusals.push_back(DisplayPath(drawing) + ": " + failure);
    }
    result.changes = std::move(planned.changes);
    return result;
  }

  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  substitute::Host host_;
  platform::services::PosixFileProbe probe_;
};

// Binary mode gives the bytes unchanged, which RunMove needs to compare two files exactly.
std::string Slurp(const std::string& path) {
  std::ifstream in(platform::PathFromUtf8(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// What exists at the start decides the course. With the old file alone the drawing is moved; with
// both, the run goes on if the new file is what this move would write; with the new one alone, the
// links into it are left to finish. After the planning, the new file is written, the old one
// removed, and then the set is rewritten.
int RunMove(const Options& options, std::ostream& out, std::ostream& err) {
  MoveRun run(options, out, err);
  platform::FileProbe& files = run.Files();
  const std::string old_path = Absolute(options.paths[0]);
  const std::string new_path = Absolute(options.paths[1]);
  const fs::path new_folder = platform::PathFromUtf8(new_path).parent_path();
  const std::string what = DisplayPath(options.paths[0]) + " -> " + DisplayPath(options.paths[1]);
  // The path is put in lower case first, so an extension in capitals is accepted too.
  if (links::AsciiLower(new_path).find(links::kDrawingExtension) == std::string::npos ||
      platform::Utf8FromPath(platform::PathFromUtf8(new_path).filename()).find('!') !=
          std::string::npos) {
    run.Say(what +
            ": the new name must be a drawing's (.tsq) without \"!\", or links to it "
            "would not open it");
    return kExitError;
  }
  if (!fs::is_directory(new_folder)) {
    run.Say(what + ": there is no folder " + DisplayPath(platform::Utf8FromPath(new_folder)));
    return kExitError;
  }
  // Both are asked once, before anything is written; the steps below go by how things stood at the
  // start.
  const bool old_exists = files.IsFile(old_path);
  const bool new_exists = files.IsFile(new_path);
  // Identities are taken before the files change, as the set is filtered by them and TextAfterMove
  // is given them.
  const report::DrawingMove move{files.Identity(old_path), files.Identity(new_path)};
  if (!old_exists && !new_exists) {
    run.Say(what + ": there is no drawing " + DisplayPath(options.paths[0]));
    return kExitError;
  }
  // Comparing identities catches a second name for the same file, such as a symbolic link. Without
  // this, removing the old path later could take away the drawing itself.
  if (old_exists && move.from == move.to) {
    run.Say(what + ": the two names are one file");
    return kExitError;
  }

  // The moved drawing's own links, worked out from its new folder.
  const RewriteFor moved_rewrite = [&](const std::string& full_name) -> report::TextRewrite {
    // The returned function outlives this call, so it copies `full_name`. The rest is held by
    // reference and lasts until RunMove returns.
    return [&, full_name](std::string_view text) {
      return report::TextAfterMove(text, full_name, new_path, move, files);
    };
  };
  // A drawing of the set stays where it is, so its own name stands for both its old and its new
  // place.
  const RewriteFor set_rewrite = [&](const std::string& full_name) -> report::TextRewrite {
    return [&, full_name](std::string_view text) {
      return report::TextAfterMove(text, full_name, full_name, move, files);
    };
  };

  Plan moved;
  bool resuming = false;
  if (old_exists) {
    // The moved drawing is planned apart from the set because its relative links have to be worked
    // out from the new folder.
    run.PlanDrawings({old_path}, moved_rewrite, moved);
    if (moved.failed) return kExitError;
    if (new_exists) {
      // Both files: a run stopped between writing the new file and removing
      // the old one left the new file exactly as this move writes it.
      // The copy to compare is hidden beside it, as a save's own temporary is.
      const fs::path new_file = platform::PathFromUtf8(new_path);
      // For a new name of plan.tsq the copy is .plan.tsq.tsqlinks-check in the same folder.
      const std::string probe_file = platform::Utf8FromPath(
          new_file.parent_path() /
          platform::PathFromUtf8("." + platform::Utf8FromPath(new_file.filename()) +
                                 ".tsqlinks-check"));
      // Stays false when a step below throws, so a new file that could not be checked counts as
      // someone else's and is not touched.
      bool same = false;
      try {
        auto document = run.Open(old_path);
        // Changes the document in memory; SaveCopy then writes it to the check file, and the old
        // drawing stays as it is on disk.
        report::RewriteLinks(*document, moved_rewrite(document->FullName()), true);
        run.Host().SaveCopy(document, probe_file);
        run.Close(document);
        same = Slurp(probe_file) == Slurp(new_path);
      } catch (const std::exception&) {
      }
      // Done whether or not the comparison worked. The copy may not exist, so an error here is
      // ignored.
      std::error_code ignored;
      fs::remove(platform::PathFromUtf8(probe_file), ignored);
      if (!same) {
        run.Say(what + ": " + DisplayPath(options.paths[1]) + " exists already");
        return kExitError;
      }
      // The new file is already what this move would write, so writing it is skipped below and the
      // old file is just removed.
      resuming = true;
    }
  } else {
    resuming = true;
    run.Say(what + ": the drawing was moved already; the links into it are finished");
  }

  bool failed = false;
  // Both names are left out of the set: the drawing has its own plan, and after an interrupted run
  // it may be there under either name.
  const std::vector<std::string> drawings = run.SetDrawings({move.from, move.to}, failed);
  // Starting from the drawing's own plan puts its changes first in the list and lets its refusals
  // stop the run as well.
  Plan plan = moved;
  run.PlanDrawings(drawings, set_rewrite, plan);
  failed = failed || plan.failed;

  run.Show(plan);
  if (!options.write) {
    if (old_exists && !resuming) run.Say("the drawing itself moves: " + what);
    return run.DryRunEnd(plan, what);
  }
  // With --write too, one refusal anywhere in the set ends the run before the first file is
  // touched.
  if (!plan.refusals.empty()) return run.DryRunEnd(plan, what);

  // The drawing first: once its new file is whole the old one goes, so a
  // second run sees the move made and finishes the links into it.
  std::size_t saved = 0, planned = 0;
  if (old_exists && !new_exists) {
    ++planned;
    // A drawing whose own links stay as they are is only renamed.
    bool renamed = false;
    // A rename can fail, for instance between two file systems; `renamed` then stays false and the
    // drawing is saved as a copy instead.
    if (moved.changes.empty()) {
      std::error_code error;
      fs::rename(platform::PathFromUtf8(old_path), platform::PathFromUtf8(new_path), error);
      renamed = !error;
    }
    if (renamed) {
      ++saved;
    } else {
      try {
        auto document = run.Open(old_path);
        const report::RelinkResult result =
            report::RewriteLinks(*document, moved_rewrite(document->FullName()), true);
        // Checked before SaveCopy, so a link that cannot be rewritten leaves no new file behind.
        if (!result.failures.empty()) throw std::runtime_error(result.failures.front());
        run.Host().SaveCopy(document, new_path);
        run.Close(document);
        ++saved;
      } catch (const std::exception& failure) {
        run.Say(what + ": the drawing could not be written to its new file, nothing is changed: " +
                report::FailureText(failure));
        return kExitError;
      }
    }
  }
  std::error_code removed;
  // After a rename the old path is gone and this does nothing. It removes the file after a copy,
  // or when an earlier run stopped before doing so.
  if (old_exists && files.IsFile(old_path)) fs::remove(platform::PathFromUtf8(old_path), removed);
  if (removed) {
    // Stops before the set is rewritten. With both files left, the next run compares them and goes
    // on from there if they match.
    run.Say(what + ": the new file is written, but the old one could not be removed: " +
            removed.message());
    return kExitError;
  }
  for (const std::string& drawing : plan.drawings) {
    // `plan` began as a copy of `moved`, so the old path is in its list when the drawing's own
    // links change.
    if (files.Identity(Absolute(drawing)) == move.from) continue;  // written above
    ++planned;
    if (run.WriteDrawing(drawing, set_rewrite)) ++saved;
  }
  return run.WrittenEnd(what, saved, planned, failed);
}

// The planning and writing are done by the report functions; what is left here is to choose the
// set, word the outcome and pick the exit code. As with mv, the whole plan is made and shown
// before a file is written.
int RunRenameSheet(const Options& options, std::ostream& out, std::ostream& err) {
  MoveRun run(options, out, err);
  const std::string& from = options.paths[1];
  const std::string& to = options.paths[2];
  const std::string what =
      DisplayPath(options.paths[0]) + ": sheet \"" + from + "\" -> \"" + to + "\"";
  report::SheetRenameJob job{Absolute(options.paths[0]), from, to, {}};
  // A missing drawing is reported here only when the new name is usable. An empty name or one with
  // "!" goes on to the planning, so that the message for a bad name is given instead.
  if (!to.empty() && to.find('!') == std::string::npos && !run.Files().IsFile(job.drawing)) {
    run.Say(what + ": there is no drawing " + DisplayPath(options.paths[0]));
    return kExitError;
  }
  bool failed = false;
  // The drawing is left out of the set because the job already names it; otherwise it would be
  // handled twice.
  job.set = run.SetDrawings({run.Files().Identity(job.drawing)}, failed);
  const report::SheetRenamePlan plan = report::PlanSheetRename(
      *run.Host().Application(), run.Files(), job, run.Namer(), [&](const std::string& drawing) {
        // The job holds the drawing's absolute path; messages show it as the user typed it.
        return DisplayPath(drawing == job.drawing ? options.paths[0] : drawing);
      });
  // Five of the outcomes end the run before anything is shown or written. The last two go on: an
  // earlier run may have renamed the sheet and stopped before it reached all the links.
  switch (plan.start) {
    case report::SheetRenameStart::kBadName:
      run.Say(what +
              ": a sheet's name must not be empty or hold \"!\", where following a link "
              "cuts the drawing's name from the sheet's");
      return kExitError;
    case report::SheetRenameStart::kUnreadable:
      run.Say(plan.unreadable);
      return kExitError;
    case report::SheetRenameStart::kTwoSheets:
      run.Say(what + ": the drawing has " + std::to_string(plan.sheets_named_from) + " sheets \"" +
              from + "\", so a link cannot say which it opens");
      return kExitError;
    case report::SheetRenameStart::kNameTaken:
      run.Say(what + ": the drawing has a sheet \"" + to + "\" already");
      return kExitError;
    case report::SheetRenameStart::kNoSheet:
      run.Say(what + ": the drawing has no sheet \"" + from + "\"");
      return kExitError;
    case report::SheetRenameStart::kRenamedAlready:
      run.Say(what + ": the sheet was renamed already; the links into it are finished");
      break;
    case report::SheetRenameStart::kRenames:
      break;
  }
  for (const std::string& why : plan.unread) run.Say(why);
  // Drawings that could not be read do not stop the run, but they make its exit code an error.
  failed = failed || !plan.unread.empty();
  const bool renaming = plan.start == report::SheetRenameStart::kRenames;
  // Put into a Plan so that Show and DryRunEnd serve both commands.
  Plan shown;
  shown.drawings = plan.drawings;
  shown.changes = plan.changes;
  shown.refusals = plan.refusals;
  shown.failed = failed;
  run.Show(shown);
  if (!options.write || !plan.refusals.empty()) {
    // With no refusals, this branch is reached because --write was not given, so the line tells of
    // a rename still to come.
    if (renaming && plan.refusals.empty()) run.Say("the sheet itself is renamed: " + what);
    return run.DryRunEnd(shown, what);
  }

  // The renaming is passed in as a function, since it goes through the substitute host and the
  // report code is handed just its application.
  const report::SheetRenameWritten written = report::WriteSheetRename(
      *run.Host().Application(), run.Files(), job, plan,
      [&](const std::shared_ptr<host::Document>& document, const std::string& old_name,
          const std::string& new_name) { run.Host().RenameSheet(document, old_name, new_name); },
      run.Namer());
  for (const auto& [drawing, why] : written.failures) {
    run.Say(DisplayPath(drawing == job.drawing ? options.paths[0] : drawing) +
            ": not changed: " + why);
  }
  // If the drawing itself was not saved, the failures printed above stand alone, without the
  // closing count.
  if (!written.drawing_saved) return kExitError;
  return run.WrittenEnd(what, written.saved, written.planned, failed);
}

}  // namespace tsqlinks
