// SPDX-License-Identifier: Apache-2.0
#pragma once
// Renaming a sheet of a drawing and keeping every link of a set that opened
// it: what the rename changes, planned before anything is written, and the
// writing, the drawing first, then each drawing that links to it. Drawings
// are reached through the host's documents, so a drawing open already (in a
// viewer's window) is changed and saved as it is open, and stays open.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/application.h"
#include "host/document.h"
#include "platform/file_probe.h"
#include "report/link_report.h"
#include "report/relink.h"
#include "report/relink_words.h"

namespace report {

// What is renamed, and where the links into it are looked for. Paths are
// opened as the host's Documents open them.
struct SheetRenameJob {
  std::string drawing;  // the drawing whose sheet is renamed
  std::string from, to;
  // The drawings whose links may open it; the drawing itself and a file
  // reached twice are looked through once.
  std::vector<std::string> set;
};

// What the drawing's sheets say of the rename.
enum class SheetRenameStart {
  kRenames,         // one sheet has the old name, none the new one
  kRenamedAlready,  // no sheet has the old name, one the new: only links are left
  kBadName,         // the new name is empty or holds "!"
  kNoSheet,         // no sheet has either name
  kTwoSheets,       // more than one sheet has the old name: a link could not say which
  kNameTaken,       // a sheet has the new name already
  kUnreadable,      // the drawing did not open, or its sheets could not be read
};

struct SheetRenamePlan {
  SheetRenameStart start = SheetRenameStart::kUnreadable;
  std::size_t sheets_named_from = 0;  // how many sheets have the old name
  std::string unreadable;             // why, for kUnreadable
  // The drawings whose links change, as the job names them, in its order:
  // the renamed drawing first.
  std::vector<std::string> drawings;
  bool drawing_changes = false;  // the renamed drawing's own links change
  std::vector<RelinkChange> changes;
  std::vector<ChangeWords> words;  // each change in the user's words
  // "DRAWING: why" for each change that cannot be made (DRAWING as shown).
  std::vector<std::string> refusals;
  // Drawings of the set that could not be read, with why.
  std::vector<std::string> unread;

  // Whether the drawing's sheets allow it (it renames, or finishes a rename).
  bool Starts() const {
    return start == SheetRenameStart::kRenames || start == SheetRenameStart::kRenamedAlready;
  }
  // Whether it may be written: it starts and no change is refused.
  bool Writable() const { return Starts() && refusals.empty(); }
};

// How a drawing's path is shown in a refusal.
using DrawingShown = std::function<std::string(const std::string& path)>;

// What renaming `job.from` to `job.to` changes, changing nothing. The
// drawings are opened without a window and closed again unless they were
// open before; an open one is read as it is in memory. When the sheets
// refuse the rename, no link is looked at.
SheetRenamePlan PlanSheetRename(host::Application& application, platform::FileProbe& files,
                                const SheetRenameJob& job, const ObjectNamer& namer,
                                const DrawingShown& shown);

// Gives a document's sheet another name: the host's own rename, which its
// objects do not offer.
using SheetRenamer = std::function<void(const std::shared_ptr<host::Document>& document,
                                        const std::string& from, const std::string& to)>;

struct SheetRenameWritten {
  // False when the renamed drawing could not be saved: nothing was written.
  bool drawing_saved = true;
  std::size_t saved = 0;    // drawings saved
  std::size_t planned = 0;  // drawings to be saved
  // Each drawing that was not changed, with why.
  std::vector<std::pair<std::string, std::string>> failures;
};

// Makes `plan` (which must be Writable): the drawing first, its sheet
// renamed through `rename` and its own links changed, then each drawing
// that links to it, each saved whole by the host (a drawing open before is
// saved as it is open, with what else it holds). A drawing whose changes
// fail is not saved, and the others go on; when the renamed drawing fails,
// nothing else is written.
SheetRenameWritten WriteSheetRename(host::Application& application, platform::FileProbe& files,
                                    const SheetRenameJob& job, const SheetRenamePlan& plan,
                                    const SheetRenamer& rename, const ObjectNamer& namer);

}  // namespace report
