// SPDX-License-Identifier: Apache-2.0
#include "report/sheet_rename.h"

#include <exception>
#include <set>
#include <stdexcept>

#include "host/error.h"
#include "report/failure_text.h"
#include "report/link_moves.h"
#include "report/link_rewrite.h"
#include "report/opened_drawing.h"
#include "report/relink_words.h"

namespace report {

namespace {

// The returned function owns a copy of `holder` but keeps only references to `rename` and `files`,
// so both must outlive it. Callers hold the rename in a local or parameter for the whole
// `RewriteLinks` call.
TextRewrite RewriteFor(const SheetRename& rename, const std::string& holder,
                       platform::FileProbe& files) {
  return [&rename, holder, &files](std::string_view text) {
    return TextAfterSheetRename(text, holder, rename, files);
  };
}

SheetRename RenameOf(const SheetRenameJob& job, platform::FileProbe& files) {
  return {files.Identity(job.drawing), job.from, job.to};
}

// The drawing first, then the set's drawings that are other files, each once.
std::vector<std::string> DrawingsOf(const SheetRenameJob& job, platform::FileProbe& files) {
  std::vector<std::string> drawings = {job.drawing};
  // Seeding with the drawing's own identity keeps it from being listed again when the set names it
  // too, even by another spelling. For drawing A and set {A, B, B} the result is {A, B}.
  std::set<std::string> seen = {files.Identity(job.drawing)};
  for (const std::string& drawing : job.set) {
    if (seen.insert(files.Identity(drawing)).second) drawings.push_back(drawing);
  }
  return drawings;
}

// Counts the sheets with either name and hands the count of old names back through `named_from`.
// Equal old and new names count the same sheet twice, so one such sheet gives 1 and 1, hence
// `kNameTaken`.
SheetRenameStart StartOf(host::Document& document, const SheetRenameJob& job,
                         std::size_t& named_from) {
  std::size_t named_to = 0;
  named_from = 0;
  for (const auto& sheet : document.Sheets()) {
    const std::string& name = host::Required(sheet).Name();
    named_from += name == job.from ? 1 : 0;
    named_to += name == job.to ? 1 : 0;
  }
  // The order decides mixed cases: two sheets with the old name and one with the new report
  // `kTwoSheets`. Past these three checks `named_from` is 1 with the new name free, or 0 with the
  // new name present.
  if (named_from > 1) return SheetRenameStart::kTwoSheets;
  if (named_from == 1 && named_to > 0) return SheetRenameStart::kNameTaken;
  if (named_from == 0 && named_to == 0) return SheetRenameStart::kNoSheet;
  return named_from == 1 ? SheetRenameStart::kRenames : SheetRenameStart::kRenamedAlready;
}

// Makes the changes of one drawing and saves it; `before` may change the
// document first. Returns why it was not saved, or "".
std::string WriteDrawing(
    host::Application& application, const std::string& drawing, const SheetRename& rename,
    platform::FileProbe& files, const ObjectNamer& namer,
    const std::function<void(const std::shared_ptr<host::Document>&)>& before) {
  try {
    OpenedDrawing opened(application, drawing);
    host::Document& document = *opened.Document();
    // The sheet is renamed before the links are rewritten, and both are kept by the one save
    // below.
    if (before) before(opened.Document());
    const RelinkResult result =
        RewriteLinks(document, RewriteFor(rename, document.FullName(), files), true, namer);
    // Throwing skips the save and reaches the same handler as a failed open or save. Only the
    // first failure is passed on.
    if (!result.failures.empty()) throw std::runtime_error(result.failures.front());
    document.Save();
  } catch (const std::exception& failure) {
    return FailureText(failure);
  }
  return {};
}

}  // namespace

SheetRenamePlan PlanSheetRename(host::Application& application, platform::FileProbe& files,
                                const SheetRenameJob& job, const ObjectNamer& namer,
                                const DrawingShown& shown) {
  SheetRenamePlan plan;
  if (job.to.empty() || job.to.find('!') != std::string::npos) {
    plan.start = SheetRenameStart::kBadName;
    return plan;
  }
  try {
    // `opened` ends with this block, so the drawing is released before the loop below opens it
    // again to look through its links.
    OpenedDrawing opened(application, job.drawing);
    plan.start = StartOf(*opened.Document(), job, plan.sheets_named_from);
  } catch (const std::exception& failure) {
    plan.start = SheetRenameStart::kUnreadable;
    plan.unreadable = FailureText(failure);
    return plan;
  }
  if (!plan.Starts()) return plan;

  const SheetRename rename = RenameOf(job, files);
  const std::vector<std::string> drawings = DrawingsOf(job, files);
  for (const std::string& drawing : drawings) {
    RelinkResult result;
    try {
      OpenedDrawing opened(application, drawing);
      host::Document& document = *opened.Document();
      // Passing false finds the changes without making them. `ReadLinks` below therefore still
      // sees the old targets, which `WordsOf` needs to match a change to its link.
      result = RewriteLinks(document, RewriteFor(rename, document.FullName(), files), false, namer);
      if (!result.changes.empty()) {
        const std::vector<LinkRow> links = ReadLinks(document, namer);
        for (const RelinkChange& change : result.changes) {
          plan.words.push_back(WordsOf(change, links));
        }
      }
    } catch (const std::exception& failure) {
      // An unread drawing does not count as a refusal, so the plan can still be `Writable`; the
      // loop goes on with the next drawing.
      plan.unread.push_back(FailureText(failure));
      continue;
    }
    for (const std::string& failure : result.failures) {
      plan.refusals.push_back((shown ? shown(drawing) : drawing) + ": " + failure);
    }
    if (result.changes.empty()) continue;
    // `DrawingsOf` puts the renamed drawing first, so when this flag is set it is also
    // `plan.drawings[0]`. `WriteSheetRename` relies on that to skip it.
    if (drawing == drawings.front()) plan.drawing_changes = true;
    plan.drawings.push_back(drawing);
    // Changes are appended in the order their words were, so `plan.words[i]` describes
    // `plan.changes[i]`.
    plan.changes.insert(plan.changes.end(), result.changes.begin(), result.changes.end());
  }
  return plan;
}

SheetRenameWritten WriteSheetRename(host::Application& application, platform::FileProbe& files,
                                    const SheetRenameJob& job, const SheetRenamePlan& plan,
                                    const SheetRenamer& rename_sheet, const ObjectNamer& namer) {
  SheetRenameWritten written;
  const SheetRename rename = RenameOf(job, files);
  written.planned = plan.drawings.size();
  const bool renaming = plan.start == SheetRenameStart::kRenames;
  // The drawing first, with its own links into the sheet, then the others:
  // a second run finds the sheet renamed and finishes the links.
  if (renaming) {
    // The renamed drawing must be saved even when none of its own links change, and then
    // `plan.drawings` lacks it. With drawings {B, C} planned becomes 3; with {A, B, C}, A being
    // renamed, it stays 3.
    if (!plan.drawing_changes) ++written.planned;
    const std::string why = WriteDrawing(application, job.drawing, rename, files, namer,
                                         [&](const std::shared_ptr<host::Document>& document) {
                                           rename_sheet(document, job.from, job.to);
                                         });
    if (!why.empty()) {
      written.drawing_saved = false;
      written.failures.emplace_back(job.drawing, why);
      // Going on would point the other drawings' links at a sheet name the saved drawing does not
      // have.
      return written;
    }
    ++written.saved;
  }
  for (std::size_t i = 0; i < plan.drawings.size(); ++i) {
    // When the sheet was renamed already, nothing was written above, so the drawing's own links
    // are finished here like the others'.
    if (renaming && i == 0 && plan.drawing_changes) continue;  // written above
    const std::string why = WriteDrawing(application, plan.drawings[i], rename, files, namer, {});
    if (why.empty()) {
      ++written.saved;
    } else {
      // After the full loop, `saved` plus the number of failures equals `planned`.
      written.failures.emplace_back(plan.drawings[i], why);
    }
  }
  return written;
}

}  // namespace report
