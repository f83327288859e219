/*
 * Replaces a path prefix in the links and sheet entries of one drawing or, with `write` false,
 * just lists the changes it would make. Each object's link sets are handled first and its sheet
 * entries after them, both by the same text rule, so a link and the entry named by its target move
 * together. Failures are collected per sheet or object while the walk goes on, and the drawing is
 * saved only if something changed and nothing failed.
 */
#include "report/relink.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "host/error.h"
#include "host/variant.h"
#include "links/names.h"
#include "links/targets.h"
#include "links/text.h"
#include "report/failure_text.h"

namespace report {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Whether `text` begins with the rule's prefix, ending at a path boundary.
bool MatchesPrefix(std::string_view text, const RelinkRule& rule) {
  const std::string_view from = rule.from;
  // An empty prefix would fit any text, so it matches nothing. The length test also covers the
  // indexing below.
  if (from.empty() || text.size() < from.size()) return false;
  std::size_t start = 0;
  const bool drive = from.size() >= 2 && from[1] == ':' && links::AsciiLower(from[0]) >= 'a' &&
                     links::AsciiLower(from[0]) <= 'z';
  // Just the drive letter may differ in case; the rest is compared exactly. "C:/old" then matches
  // "c:/old/a.tsq" but not "c:/Old/a.tsq".
  if (rule.any_drive_case && drive) {
    if (links::AsciiLower(text[0]) != links::AsciiLower(from[0])) return false;
    start = 1;
  }
  if (text.substr(start, from.size() - start) != from.substr(start)) return false;
  // The boundary keeps "C:/old" from matching "C:/older/a.tsq", where an "e" follows the prefix. A
  // prefix that ends in a separator brings its own boundary.
  return text.size() == from.size() || IsSeparator(from.back()) || IsSeparator(text[from.size()]);
}

struct ObjectPlace {
  std::string drawing;
  std::string sheet;
  std::string object;
};

RelinkChange ChangeAt(const ObjectPlace& place, std::string set) {
  RelinkChange change;
  change.drawing = place.drawing;
  change.sheet = place.sheet;
  change.object = place.object;
  change.set = std::move(set);
  return change;
}

// Link values change in place: the attribute keeps its name and its place.
void RelinkLinks(host::GraphicObject& object, const std::string& set_name, const RelinkRule& rule,
                 bool write, const ObjectPlace& place, std::vector<RelinkChange>& changes) {
  auto set = object.AttributeSets(set_name);
  for (const auto& attribute : host::Required(set).Attributes()) {
    host::Attribute& link = host::Required(attribute);
    const std::string value = host::ToText(link.Value());
    std::optional<std::string> moved = Relinked(value, rule);
    if (!moved) continue;
    RelinkChange change = ChangeAt(place, set_name);
    change.name_before = change.name_after = link.Name();
    change.value_before = value;
    change.value_after = *moved;
    // The change is listed after the write, so a link whose SetValue throws is not among the
    // changes, while the links done before it are.
    if (write) link.SetValue(*moved);
    changes.push_back(std::move(change));
  }
}

// A sheet entry is named by its target, so a moved entry is written anew.
// Every entry from the first moved one on is written again in its order,
// which keeps the set's order as it was: relinking back gives the same set.
void RelinkEntries(host::GraphicObject& object, const RelinkRule& rule, bool write,
                   const ObjectPlace& place, std::vector<RelinkChange>& changes) {
  if (!object.IsAttributeSetPresent(links::kSheetEntrySetName)) return;
  auto set = object.AttributeSets(links::kSheetEntrySetName);
  host::AttributeSet& entries = host::Required(set);
  struct Entry {
    std::string name, value, new_name, new_value;
    std::int32_t type = host::kTextAttributeType;
  };
  std::vector<Entry> all;
  // Position of the first entry whose name or value moves. Entries before it are left alone, and
  // without one the set is not touched.
  std::optional<std::size_t> first_moved;
  for (const auto& attribute : entries.Attributes()) {
    host::Attribute& entry = host::Required(attribute);
    Entry read;
    read.name = entry.Name();
    read.value = host::ToText(entry.Value());
    read.type = entry.Type();
    // Name and value are tried separately, since either may carry the prefix without the other;
    // the one that does not match keeps its text.
    read.new_name = Relinked(read.name, rule).value_or(read.name);
    read.new_value = Relinked(read.value, rule).value_or(read.value);
    if (!first_moved && (read.new_name != read.name || read.new_value != read.value)) {
      first_moved = all.size();
    }
    all.push_back(std::move(read));
  }
  if (!first_moved) return;
  for (std::size_t i = *first_moved; i < all.size(); ++i) {
    const Entry& entry = all[i];
    // An entry that is written again merely to hold its place is not reported as a change.
    if (entry.new_name == entry.name && entry.new_value == entry.value) continue;
    RelinkChange change = ChangeAt(place, links::kSheetEntrySetName);
    change.name_before = entry.name;
    change.name_after = entry.new_name;
    change.value_before = entry.value;
    change.value_after = entry.new_value;
    changes.push_back(std::move(change));
  }
  if (!write) return;
  // All of these are removed before any is added, so a new name cannot meet an old entry still
  // waiting its turn. With a, b, c and b moving to x, first b and c go, then x and c are added,
  // which gives a, x, c.
  for (std::size_t i = *first_moved; i < all.size(); ++i) entries.Remove(all[i].name);
  for (std::size_t i = *first_moved; i < all.size(); ++i) {
    host::Required(entries.Add(all[i].new_name, all[i].type)).SetValue(all[i].new_value);
  }
}

}  // namespace

std::optional<std::string> Relinked(std::string_view text, const RelinkRule& rule) {
  constexpr std::string_view kScheme = links::kFileScheme;
  std::size_t start = 0;
  // The text is tried as it stands first, then without its file scheme. `start` records how much
  // comes before the prefix: 0, or the length of the scheme.
  if (!MatchesPrefix(text, rule)) {
    if (!text.starts_with(kScheme) || !MatchesPrefix(text.substr(kScheme.size()), rule)) {
      return std::nullopt;
    }
    start = kScheme.size();
  }
  std::string moved(text.substr(0, start));
  moved += rule.to;
  moved += text.substr(start + rule.from.size());
  return moved;
}

RelinkResult Relink(host::Document& document, const RelinkRule& rule, bool write,
                    const ObjectNamer& namer) {
  RelinkResult result;
  ObjectPlace place;
  std::vector<std::shared_ptr<host::Sheet>> sheets;
  try {
    place.drawing = document.FullName();
    sheets = document.Sheets();
  } catch (const std::exception& failure) {
    result.failures.push_back("the drawing could not be read: " + FailureText(failure));
    // Without the sheet list there is nothing to walk, so this failure ends the run, whereas later
    // ones cost a single sheet or object.
    return result;
  }
  for (const auto& sheet_object : sheets) {
    std::vector<std::shared_ptr<host::GraphicObject>> objects;
    try {
      host::Sheet& sheet = host::Required(sheet_object);
      place.sheet = sheet.Name();
      objects = sheet.GraphicObjects();
    } catch (const std::exception& failure) {
      result.failures.push_back("a sheet could not be read: " + FailureText(failure));
      continue;
    }
    std::size_t position = 0;
    for (const auto& graphic : objects) {
      ++position;
      // Used in the change list and in failure texts; without a namer the 1-based place on the
      // sheet stands for the name.
      place.object = namer ? namer(graphic) : "object " + std::to_string(position);
      try {
        host::GraphicObject& object = host::Required(graphic);
        // ReadLinks reports the first set present; here each one present is relinked, so an older
        // set beside the current one does not keep the old path.
        for (const char* name :
             {links::kLinkSetName, links::kOldLinkSetName, links::kOlderLinkSetName}) {
          if (object.IsAttributeSetPresent(name)) {
            RelinkLinks(object, name, rule, write, place, result.changes);
          }
        }
        RelinkEntries(object, rule, write, place, result.changes);
      } catch (const std::exception& failure) {
        result.failures.push_back("sheet \"" + place.sheet + "\", " + place.object + ": " +
                                  FailureText(failure));
      }
    }
  }
  // One failure anywhere withholds the save, so a partly relinked drawing is not stored from here.
  // Values already written remain in the open document.
  if (write && !result.changes.empty() && result.failures.empty()) {
    try {
      document.Save();
      result.saved = true;
    } catch (const std::exception& failure) {
      result.failures.push_back("the drawing could not be saved: " + FailureText(failure));
    }
  }
  return result;
}

}  // namespace report
