// SPDX-License-Identifier: Apache-2.0
#include "report/link_check.h"

#include <cstddef>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/error.h"
#include "host/sheet.h"
#include "links/targets.h"
#include "report/failure_text.h"

namespace report {

namespace {

// Fills the problems of link rows in two passes over the same vector. The first groups
// neighbouring rows of one object and judges their default marks; the second checks each row by
// itself, so default problems come first in a row's list. Drawing links share one DrawingOpener
// per call, which opens a drawing for the first link to it and answers later links from memory.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// What opening one drawing found: its sheets, or why it did not open.
struct DrawingFacts {
  // When not empty this outranks the sheets: CheckDrawingLink reports it and does not look at the
  // list, which may then be partial.
  std::string failure;
  std::vector<std::pair<std::string, bool>> sheets;  // name, background
};

// Opens each linked drawing once, without a window, and closes those it
// opened itself.
class DrawingOpener {
 public:
  explicit DrawingOpener(host::Application& application) : application_(application) {}

  // Failures are kept like successes, so a drawing that does not open is not tried again for the
  // next link to it. The returned reference survives later calls because std::map does not move
  // its entries.
  const DrawingFacts& Facts(const std::string& path) {
    auto known = facts_.find(path);
    if (known != facts_.end()) return known->second;
    DrawingFacts facts;
    try {
      facts = Read(path);
    } catch (const std::exception& failure) {
      facts.failure = "could not be opened: " + FailureText(failure);
    }
    return facts_.emplace(path, std::move(facts)).first->second;
  }

 private:
  DrawingFacts Read(const std::string& path) {
    host::Documents& documents = host::Required(application_.Documents());
    // Must be taken before Open: a list taken afterwards could hold the new document too, which
    // would then pass for one open earlier and be left open.
    const std::vector<std::shared_ptr<host::Document>> open_before = documents.Items();
    std::shared_ptr<host::Document> document;
    DrawingFacts facts;
    try {
      document = documents.Open(path, false);
    } catch (const std::exception& failure) {
      facts.failure = "does not open: " + FailureText(failure);
      return facts;
    }
    bool was_open = false;
    for (const auto& open : open_before) was_open = was_open || host::SameObject(open, document);
    try {
      for (const auto& sheet : host::Required(document).Sheets()) {
        host::Sheet& checked = host::Required(sheet);
        std::string name = checked.Name();
        facts.sheets.emplace_back(std::move(name), host::IsBackgroundSheet(checked));
      }
    } catch (const std::exception& failure) {
      facts.failure = "has sheets that could not be read: " + FailureText(failure);
    }
    // The link is judged by what was read: a drawing that the host then
    // fails to close stays open, and the failure is not the link's.
    if (!was_open) {
      try {
        document->Close(false);
      } catch (const std::exception&) {
      }
    }
    return facts;
  }

  host::Application& application_;
  std::map<std::string, DrawingFacts> facts_;
};

// Adds at most one problem, since each finding returns. The tests on the row's own text come
// first, so a drawing is opened only when its entry can be followed and its file exists.
void CheckDrawingLink(LinkRow& row, platform::FileProbe& files, DrawingOpener& opener) {
  if (!row.has_entry) {
    row.problems.push_back("no sheet entry names this drawing link, so following it opens nothing");
    return;
  }
  if (row.target.find('!') != std::string::npos) {
    // Following cuts the entry at its first "!", which here lies inside
    // the path.
    const links::DrawingPlace place = links::PlaceOfDrawingLink(row.followed);
    row.problems.push_back(
        "its path holds a \"!\", which following reads as the start of the "
        "sheet name, so it would open " +
        Quoted(place.path));
    return;
  }
  if (row.followed.find('!') == std::string::npos) {
    row.problems.push_back("its sheet entry " + Quoted(row.followed) +
                           " names no sheet after \"!\"");
    return;
  }
  if (!files.IsFile(row.resolved)) {
    row.problems.push_back("the linked drawing does not exist");
    return;
  }
  const DrawingFacts& facts = opener.Facts(row.resolved);
  if (!facts.failure.empty()) {
    row.problems.push_back("the linked drawing " + facts.failure);
    return;
  }
  // The first sheet of exactly this name, letter case included, settles the link.
  for (const auto& [name, background] : facts.sheets) {
    if (name != row.entry_sheet) continue;
    if (background) {
      row.problems.push_back("the sheet " + Quoted(row.entry_sheet) +
                             " of the linked drawing is a background sheet");
    }
    return;
  }
  row.problems.push_back("the linked drawing has no sheet " + Quoted(row.entry_sheet));
}

// An exception from a check ends up in this row's problems, so CheckLinks still reaches the rows
// after it.
void CheckLink(LinkRow& row, platform::FileProbe& files, DrawingOpener& opener) {
  try {
    switch (row.kind) {
      case LinkKind::kDrawing:
        CheckDrawingLink(row, files, opener);
        break;
      case LinkKind::kSymbol:
      case LinkKind::kOtherFile:
        if (!files.IsFile(row.resolved)) {
          row.problems.push_back("the linked file does not exist");
        }
        break;
      case LinkKind::kWeb:
        if (std::string problem = WebAddressProblem(row.target); !problem.empty()) {
          row.problems.push_back("not a well-formed web address: " + problem);
        }
        break;
    }
  } catch (const std::exception& failure) {
    row.problems.push_back("the check failed: " + FailureText(failure));
  }
}

// One default link per object: rows [begin, end) are one object's links.
void CheckDefaults(std::vector<LinkRow>& rows, std::size_t begin, std::size_t end) {
  std::size_t marked = 0;
  std::optional<std::size_t> first_link;
  for (std::size_t i = begin; i < end; ++i) {
    if (rows[i].row != RowKind::kLink) continue;
    if (!first_link) first_link = i;
    // The count rises only for default links, since && skips it otherwise. With three links marked
    // no, yes, yes, the third gets the problem and the second is left alone.
    if (rows[i].is_default && ++marked > 1) {
      rows[i].problems.push_back(
          "a second link of this object is marked default; only the first counts");
    }
  }
  if (first_link && marked == 0) {
    rows[*first_link].problems.push_back("no link of this object is marked default");
  }
}

// Only neighbouring rows form a group, so the rows of an object must stand together; separated
// runs would each be asked for a default of their own.
bool SameObject(const LinkRow& a, const LinkRow& b) {
  return a.drawing == b.drawing && a.sheet == b.sheet && a.position == b.position &&
         a.graphic == b.graphic;
}

}  // namespace

void CheckLinks(host::Application& application, platform::FileProbe& files, std::vector<LinkRow>& rows) {
  DrawingOpener opener(application);
  std::size_t begin = 0;
  // Runs one step past the last row so that the final group is closed too. For objects A, A, B the
  // ranges are [0, 2) at i = 2 and [2, 3) at i = 3; with no rows there is one empty range.
  for (std::size_t i = 0; i <= rows.size(); ++i) {
    if (i < rows.size() && SameObject(rows[begin], rows[i])) continue;
    CheckDefaults(rows, begin, i);
    begin = i;
  }
  for (LinkRow& row : rows) {
    if (row.row == RowKind::kLink) {
      CheckLink(row, files, opener);
    } else if (row.row == RowKind::kSheetEntry) {
      row.problems.push_back("a sheet entry without a link of that target on its object");
    }
  }
}

bool AnyBroken(const std::vector<LinkRow>& rows) {
  for (const LinkRow& row : rows) {
    if (!row.problems.empty()) return true;
  }
  return false;
}

}  // namespace report
