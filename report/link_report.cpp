// SPDX-License-Identifier: Apache-2.0
#include "report/link_report.h"

#include <exception>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "host/error.h"
#include "host/variant.h"
#include "links/names.h"
#include "links/targets.h"
#include "report/failure_text.h"

namespace report {

namespace {

// Runs `read`; a failure becomes an unreadable row shaped like `where`.
template <class F>
void ReadOrNote(std::vector<LinkRow>& rows, const LinkRow& where, std::string what, F&& read) {
  // What `read` adds to `rows` before it fails stays there, with the unreadable row after it, so
  // an object can show some of its links and then a failure.
  try {
    read();
  } catch (const std::exception& failure) {
    // `where` is copied only now, after the failure. Callers often pass a row that `read` itself
    // is filling, so a sheet whose name was read but whose objects failed still shows its name.
    LinkRow row = where;
    row.row = RowKind::kUnreadable;
    row.problems.push_back(std::move(what) + ": the host failed: " + FailureText(failure));
    rows.push_back(std::move(row));
  }
}

// One sheet entry, copied out of the host's attribute. A drawing link finds its entry by `name`,
// which equals the link's target, and then follows `value`.
struct Entry {
  std::string name;
  std::string value;
};

// Fills what a link's target names: its kind, the text followed and the
// file it opens.
void DescribeTarget(LinkRow& row, const std::vector<Entry>& entries) {
  row.kind = KindOf(row.target);
  row.followed = row.target;
  if (row.kind == LinkKind::kDrawing) {
    // The names must match exactly, letter case included, and the first match wins when two
    // entries share a name.
    for (const Entry& entry : entries) {
      if (entry.name == row.target) {
        row.has_entry = true;
        row.followed = entry.value;
        break;
      }
    }
    // Taken from the text followed, not from the target: where an entry exists, its value decides
    // both the file and the sheet. A link without a sheet gives "".
    links::DrawingPlace place = links::PlaceOfDrawingLink(row.followed);
    row.entry_sheet = place.sheet.value_or("");
    row.resolved = ResolvedPath(row.drawing, place.path);
  } else if (row.kind != LinkKind::kWeb) {
    row.resolved = ResolvedPath(row.drawing, links::PathOfFileLink(row.target));
  }
}

// One bad entry costs one row and the others are still read. A failure to get the set or its
// attributes leaves this function and ends the object, before any of its links is read.
std::vector<Entry> ReadEntries(host::GraphicObject& object, std::vector<LinkRow>& rows,
                               const LinkRow& where) {
  std::vector<Entry> entries;
  if (!object.IsAttributeSetPresent(links::kSheetEntrySetName)) return entries;
  host::AttributeSet* set = object.AttributeSetInPlace(links::kSheetEntrySetName);
  for (const auto& attribute : host::Required(set).Attributes()) {
    ReadOrNote(rows, where, "a sheet entry could not be read", [&] {
      host::Attribute& entry = host::Required(attribute);
      std::string name = entry.Name();
      entries.push_back({std::move(name), host::ToText(entry.Value())});
    });
  }
  return entries;
}

// Entries are read before links because each link looks up its entry while its row is built; the
// entries no link has claimed come last.
void ReadObject(const std::shared_ptr<host::GraphicObject>& graphic, std::vector<LinkRow>& rows,
                const LinkRow& where) {
  host::GraphicObject& object = host::Required(graphic);
  std::optional<std::string> set_name;
  // The first set present wins, the current layout before the older ones, and only that set is
  // reported. PlanObject in the rewrite goes through all three.
  for (const char* name : {links::kLinkSetName, links::kOldLinkSetName, links::kOlderLinkSetName}) {
    if (object.IsAttributeSetPresent(name)) {
      set_name = name;
      break;
    }
  }
  const std::vector<Entry> entries = ReadEntries(object, rows, where);
  std::vector<bool> entry_used(entries.size(), false);

  if (set_name) {
    const bool current = *set_name == links::kLinkSetName;
    host::AttributeSet* set = object.AttributeSetInPlace(*set_name);
    bool first = true;
    std::unordered_set<std::string> converted_names;
    for (const auto& attribute : host::Required(set).Attributes()) {
      // Made outside the lambda, so a link that fails halfway is reported with its set and
      // whatever was filled in by then.
      LinkRow row = where;
      row.set = *set_name;
      ReadOrNote(rows, row, "a link could not be read", [&] {
        host::Attribute& link = host::Required(attribute);
        std::string target = host::ToText(link.Value());
        if (current) {
          const std::string stored = link.Name();
          row.name = links::StripDefault(stored);
          row.is_default = links::IsDefaultName(stored);
        } else {
          // As conversion would name them: after the target, numbered where
          // two give one name, the first marked.
          row.name = links::ConvertedName(target, converted_names);
          row.is_default = first;
        }
        row.target = std::move(target);
        DescribeTarget(row, entries);
        // Marks every entry of that name, not just the one followed, so a second entry with the
        // same name is not reported as unlinked. It has to run before the row is moved away below.
        for (std::size_t i = 0; i < entries.size(); ++i) {
          if (entries[i].name == row.target) entry_used[i] = true;
        }
        rows.push_back(std::move(row));
      });
      // Cleared even when the link failed: if the first link of an older layout cannot be read,
      // the second does not become the default.
      first = false;
    }
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entry_used[i]) continue;
    LinkRow row = where;
    row.row = RowKind::kSheetEntry;
    row.set = links::kSheetEntrySetName;
    row.target = entries[i].name;
    row.followed = entries[i].value;
    row.kind = KindOf(row.target);
    rows.push_back(std::move(row));
  }
}

}  // namespace

// The row's own kind is asked first because `kind` starts as kWeb: an unreadable row would
// otherwise show as "web".
std::string_view KindNameOf(const LinkRow& row) {
  switch (row.row) {
    case RowKind::kSheetEntry:
      return "sheet entry";
    case RowKind::kUnreadable:
      return "unreadable";
    case RowKind::kLink:
      break;
  }
  return KindName(row.kind);
}

std::vector<LinkRow> ReadLinks(host::Document& document, const ObjectNamer& namer) {
  std::vector<LinkRow> rows;
  LinkRow where;
  // On failure the drawing's name stays "" and reading goes on; relative paths are then reported
  // as stored, since ResolvedPath finds no folder to put them in.
  ReadOrNote(rows, where, "the drawing's name could not be read",
             [&] { where.drawing = document.FullName(); });
  std::vector<std::shared_ptr<host::Sheet>> sheets;
  ReadOrNote(rows, where, "the drawing's sheets could not be read",
             [&] { sheets = document.Sheets(); });
  for (const auto& sheet_object : sheets) {
    LinkRow on_sheet = where;
    on_sheet.on_sheet = sheet_object;
    std::vector<std::shared_ptr<host::GraphicObject>> objects;
    ReadOrNote(rows, on_sheet, "a sheet could not be read", [&] {
      host::Sheet& sheet = host::Required(sheet_object);
      on_sheet.sheet = sheet.Name();
      objects = sheet.GraphicObjects();
    });
    // Kept apart from the reading above, so a failure here leaves the sheet's objects to be read,
    // with `background` still false.
    ReadOrNote(rows, on_sheet, "whether the sheet is a background sheet could not be told", [&] {
      on_sheet.background = host::IsBackgroundSheet(host::Required(sheet_object));
    });
    std::size_t position = 0;
    for (const auto& graphic : objects) {
      LinkRow on_object = on_sheet;
      // Counted before the object is read, so an unreadable one keeps its place and the numbers of
      // those after it do not shift.
      on_object.position = ++position;
      on_object.graphic = graphic;
      if (namer) on_object.object = namer(graphic);
      ReadOrNote(rows, on_object, "the object's links could not be read",
                 [&] { ReadObject(graphic, rows, on_object); });
    }
  }
  return rows;
}

}  // namespace report
