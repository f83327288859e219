// SPDX-License-Identifier: Apache-2.0
#include "report/relink.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <set>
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
  if (from.empty() || text.size() < from.size()) return false;
  std::size_t start = 0;
  const bool drive = from.size() >= 2 && from[1] == ':' && links::AsciiLower(from[0]) >= 'a' &&
                     links::AsciiLower(from[0]) <= 'z';
  if (rule.any_drive_case && drive) {
    if (links::AsciiLower(text[0]) != links::AsciiLower(from[0])) return false;
    start = 1;
  }
  if (text.substr(start, from.size() - start) != from.substr(start)) return false;
  return text.size() == from.size() || IsSeparator(from.back()) || IsSeparator(text[from.size()]);
}

struct ObjectPlace {
  std::string drawing;
  std::string sheet;
  std::string object;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Where a refusal or failure lies: "sheet "Site", block-a".
std::string PlaceText(const ObjectPlace& place) {
  return "sheet " + Quoted(place.sheet) + ", " + place.object;
}

RelinkChange ChangeAt(const ObjectPlace& place, std::string set) {
  RelinkChange change;
  change.drawing = place.drawing;
  change.sheet = place.sheet;
  change.object = place.object;
  change.set = std::move(set);
  return change;
}

// Following a drawing link cuts its text at the first "!": what comes after
// it is taken for the sheet. A rule that brings a "!" into a drawing link's
// path would make the link open another drawing, or none.
bool BringsSheetMark(std::string_view moved, const RelinkRule& rule) {
  return rule.to.find('!') != std::string::npos && KindOf(moved) == LinkKind::kDrawing;
}

// Why a "!" brought into a drawing link is refused.
const std::string& SheetMarkReason() {
  static const std::string reason =
      ": a \"!\" in a drawing link's path is read as the start of its sheet name, so following "
      "the link would open a different drawing";
  return reason;
}

// What one object's links and entries become, and what keeps them from it.
struct ObjectResult {
  std::vector<RelinkChange>& changes;
  std::vector<std::string>& refusals;
  std::set<std::string> refused_targets;  // new drawing-link targets refused already
};

// Link values change in place: the attribute keeps its name and its place.
void RelinkLinks(host::GraphicObject& object, const std::string& set_name, const RelinkRule& rule,
                 bool write, const ObjectPlace& place, ObjectResult& result) {
  auto set = object.AttributeSets(set_name);
  for (const auto& attribute : host::Required(set).Attributes()) {
    host::Attribute& link = host::Required(attribute);
    const std::string value = host::ToText(link.Value());
    std::optional<std::string> moved = Relinked(value, rule);
    if (!moved || *moved == value) continue;  // a text left as it was is no change
    RelinkChange change = ChangeAt(place, set_name);
    change.name_before = change.name_after = link.Name();
    change.value_before = value;
    change.value_after = *moved;
    if (BringsSheetMark(*moved, rule) && result.refused_targets.insert(*moved).second) {
      result.refusals.push_back(PlaceText(place) + ": the drawing link " +
                                Quoted(links::StripDefault(change.name_before)) + " would become " +
                                Quoted(*moved) + SheetMarkReason());
    }
    if (write) link.SetValue(*moved);
    result.changes.push_back(std::move(change));
  }
}

// A sheet entry is named by its target, so a moved entry is written anew.
// Every entry from the first moved one on is written again in its order,
// which keeps the set's order as it was: relinking back gives the same set.
// Two entries may not end with one name: the set could not hold both.
void RelinkEntries(host::GraphicObject& object, const RelinkRule& rule, bool write,
                   const ObjectPlace& place, ObjectResult& result) {
  if (!object.IsAttributeSetPresent(links::kSheetEntrySetName)) return;
  auto set = object.AttributeSets(links::kSheetEntrySetName);
  host::AttributeSet& entries = host::Required(set);
  struct Entry {
    std::string name, value, new_name, new_value;
    std::int32_t type = host::kTextAttributeType;
  };
  std::vector<Entry> all;
  std::optional<std::size_t> first_moved;
  for (const auto& attribute : entries.Attributes()) {
    host::Attribute& entry = host::Required(attribute);
    Entry read;
    read.name = entry.Name();
    read.value = host::ToText(entry.Value());
    read.type = entry.Type();
    read.new_name = Relinked(read.name, rule).value_or(read.name);
    read.new_value = Relinked(read.value, rule).value_or(read.value);
    if (!first_moved && (read.new_name != read.name || read.new_value != read.value)) {
      first_moved = all.size();
    }
    all.push_back(std::move(read));
  }
  if (!first_moved) return;
  // The names the set holds once the entries are written again, each with
  // the entry that takes it.
  std::map<std::string, const Entry*> names;
  for (const Entry& entry : all) {
    auto [holder, free] = names.try_emplace(entry.new_name, &entry);
    if (free) continue;
    result.refusals.push_back(PlaceText(place) + ": the sheet entries " +
                              Quoted(holder->second->name) + " and " + Quoted(entry.name) +
                              " would both be named " + Quoted(entry.new_name) +
                              ", and an object's sheet entries need names of their own");
  }
  for (std::size_t i = *first_moved; i < all.size(); ++i) {
    const Entry& entry = all[i];
    if (entry.new_name == entry.name && entry.new_value == entry.value) continue;
    RelinkChange change = ChangeAt(place, links::kSheetEntrySetName);
    change.name_before = entry.name;
    change.name_after = entry.new_name;
    change.value_before = entry.value;
    change.value_after = entry.new_value;
    if (entry.new_name != entry.name && BringsSheetMark(entry.new_name, rule) &&
        result.refused_targets.insert(entry.new_name).second) {
      result.refusals.push_back(PlaceText(place) + ": the sheet entry " + Quoted(entry.name) +
                                " would be renamed " + Quoted(entry.new_name) + SheetMarkReason());
    }
    result.changes.push_back(std::move(change));
  }
  if (!write) return;
  for (std::size_t i = *first_moved; i < all.size(); ++i) entries.Remove(all[i].name);
  for (std::size_t i = *first_moved; i < all.size(); ++i) {
    host::Required(entries.Add(all[i].new_name, all[i].type)).SetValue(all[i].new_value);
  }
}

// Runs `rule` over every object of `document`: the changes found, and what
// refuses or fails, each with its place. With `write` the changes are made.
void RelinkObjects(host::Document& document, const RelinkRule& rule, bool write,
                   const ObjectNamer& namer, std::vector<RelinkChange>& changes,
                   std::vector<std::string>& failures) {
  ObjectPlace place;
  std::vector<std::shared_ptr<host::Sheet>> sheets;
  try {
    place.drawing = document.FullName();
    sheets = document.Sheets();
  } catch (const std::exception& failure) {
    failures.push_back("the drawing could not be read: " + FailureText(failure));
    return;
  }
  for (const auto& sheet_object : sheets) {
    std::vector<std::shared_ptr<host::GraphicObject>> objects;
    try {
      host::Sheet& sheet = host::Required(sheet_object);
      place.sheet = sheet.Name();
      objects = sheet.GraphicObjects();
    } catch (const std::exception& failure) {
      failures.push_back("a sheet could not be read: " + FailureText(failure));
      continue;
    }
    std::size_t position = 0;
    for (const auto& graphic : objects) {
      ++position;
      place.object = namer ? namer(graphic) : "object " + std::to_string(position);
      ObjectResult result{changes, failures, {}};
      try {
        host::GraphicObject& object = host::Required(graphic);
        for (const char* name :
             {links::kLinkSetName, links::kOldLinkSetName, links::kOlderLinkSetName}) {
          if (object.IsAttributeSetPresent(name)) {
            RelinkLinks(object, name, rule, write, place, result);
          }
        }
        RelinkEntries(object, rule, write, place, result);
      } catch (const std::exception& failure) {
        failures.push_back(PlaceText(place) + ": " + FailureText(failure));
      }
    }
  }
}

}  // namespace

std::optional<std::string> Relinked(std::string_view text, const RelinkRule& rule) {
  constexpr std::string_view kScheme = links::kFileScheme;
  std::size_t start = 0;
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
  // Every change is found, and every reason to refuse one, before any is
  // made: a drawing is changed whole or not at all, and the dry run meets
  // what writing would.
  RelinkResult result;
  RelinkObjects(document, rule, false, namer, result.changes, result.failures);
  if (!write || result.changes.empty() || !result.failures.empty()) return result;
  std::vector<RelinkChange> made;
  RelinkObjects(document, rule, true, namer, made, result.failures);
  if (result.failures.empty()) {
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
