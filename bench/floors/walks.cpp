// SPDX-License-Identifier: Apache-2.0
#include "floors/walks.h"

#include <algorithm>

namespace floors {

namespace {

// Reads and edits the link sets of a drawing's objects straight in the drawing's arrays, where a
// set is a run of `count` attributes from `first` on. Highlight, StartWalk and UniqueName reach a
// set through LinkSet, which may convert or add one, so they can change the drawing while asking
// about it. Move, Tick and Follow take the drawing as const and see just the sets already there.
// Move leaves the object under the pointer in the Feedback, and a later Tick reads it from there
// to fill the tooltip.
constexpr std::string_view kWeb = "http://";
constexpr std::string_view kWebHost = "www.";
constexpr std::string_view kFile = "file://";
constexpr std::string_view kPrompt = "Pick an object with links (Esc to end)";
constexpr std::string_view kLinkPrompt = "Click to follow the link (Esc to end)";

// An empty set counts as not linked, since LinkSet gives objects without links an empty one.
bool Linked(const Drawing& drawing, const Object& object) {
  const std::int32_t set = FindSet(drawing, object, kLinkSetName);
  return set != kNone && drawing.sets[set].count > 0;
}

// The first name from `base` on, numbered from 2, that `taken` does not hold.
std::string FirstFree(const std::string& base, const std::vector<std::string>& taken) {
  std::string candidate = base;
  for (long number = 2; std::find(taken.begin(), taken.end(), candidate) != taken.end(); ++number) {
    candidate = base + "(" + std::to_string(number) + ")";
  }
  return candidate;
}

// The links of the old set at `old` moved into a new link set: each named
// after its target (numbered when a name repeats on the object), the first
// marked as default; the old set then goes.
std::int32_t Convert(Drawing& drawing, Object& object, std::int32_t old) {
  const std::int32_t fresh = AddSet(drawing, object, kLinkSetName);
  // A copy, taken after AddSet, so that changes to the set array cannot alter the range being
  // read.
  const Set from = drawing.sets[old];
  std::vector<std::string> given;
  // The converted links are appended at the end of the attribute array, so they form one unbroken
  // run from here; nothing else may append before the loop ends.
  drawing.sets[fresh].first = static_cast<std::uint32_t>(drawing.attributes.size());
  for (std::uint32_t i = 0; i < from.count; ++i) {
    // Copied out before the push_back below, which can reallocate the array it comes from.
    Attribute converted = drawing.attributes[from.first + i];
    std::string name = NameOfTarget(ValueText(converted));
    if (std::find(given.begin(), given.end(), name) != given.end()) {
      name = FirstFree(WithoutNumber(name), given);
    }
    // `given` keeps names without the default marker, so a repeat of the first link's name is
    // still noticed: two targets both named "a.tsq" become "a.tsq" plus the marker and "a.tsq(2)".
    given.push_back(name);
    converted.name = i == 0 ? name + std::string(kDefaultMarker) : name;
    drawing.attributes.push_back(std::move(converted));
  }
  drawing.sets[fresh].count = from.count;
  UnlinkSet(drawing, object, old);
  return fresh;
}

}  // namespace

std::int32_t LinkSet(Drawing& drawing, Object& object) {
  // The presence question, then the set: two looks, as the command asks.
  if (FindSet(drawing, object, kLinkSetName) != kNone)
    return FindSet(drawing, object, kLinkSetName);
  // The kOldLinkSetName set wins; the kOlderLinkSetName one is looked for when that is absent.
  std::int32_t old = FindSet(drawing, object, kOldLinkSetName);
  if (old == kNone) old = FindSet(drawing, object, kOlderLinkSetName);
  if (old != kNone) return Convert(drawing, object, old);
  return AddSet(drawing, object, kLinkSetName);
}

void Highlight(Drawing& drawing, const Sheet& sheet, std::vector<std::uint32_t>& marked) {
  marked.clear();
  // Room for a new set on every object at once, as a program that knows
  // the walk's size takes it.
  drawing.sets.reserve(drawing.sets.size() + sheet.object_count);
  const std::uint32_t end = sheet.first_object + sheet.object_count;
  for (std::uint32_t at = sheet.first_object; at < end; ++at) {
    Object& object = drawing.objects[at];
    // Runs before the layer test, so objects on hidden layers get their set made or converted too.
    LinkSet(drawing, object);
    const std::int32_t set = FindSet(drawing, object, kLinkSetName);
    if (set == kNone || drawing.sets[set].count == 0) continue;
    // The unlisted value must be ruled out first, as it is no index into the sheet's layers.
    if (object.layer != kUnlistedLayer && sheet.layers[object.layer].displayed) {
      marked.push_back(at);
    }
  }
}

void StartWalk(Drawing& drawing, const Sheet& sheet) {
  const std::uint32_t end = sheet.first_object + sheet.object_count;
  for (std::uint32_t at = sheet.first_object; at < end; ++at) {
    Object& object = drawing.objects[at];
    // Both lookups are made before the test, so finding the first set does not skip the second
    // question. Objects with neither set are left without a new one.
    const bool older = FindSet(drawing, object, kOlderLinkSetName) != kNone;
    const bool old = FindSet(drawing, object, kOldLinkSetName) != kNone;
    if (older || old) LinkSet(drawing, object);
  }
}

void Move(const Drawing& drawing, double x, double y, const Object* object, Feedback& feedback) {
  // Compared before last_x and last_y are overwritten below; a call at the same point keeps the
  // tooltip even if the object differs.
  if (x != feedback.last_x || y != feedback.last_y) feedback.tooltip.clear();
  // Only the pointer is kept, so the object must stay in place until the next Move or the last
  // Tick that reads it.
  feedback.current = object;
  const bool linked = object != nullptr && Linked(drawing, *object);
  feedback.cursor = linked ? kLinkCursor : kPlainCursor;
  feedback.prompt = linked ? kLinkPrompt : kPrompt;
  feedback.last_x = x;
  feedback.last_y = y;
}

void Tick(const Drawing& drawing, Feedback& feedback) {
  feedback.tooltip.clear();
  if (feedback.current == nullptr) return;
  const std::int32_t set = FindSet(drawing, *feedback.current, kLinkSetName);
  if (set == kNone) return;
  const Set& links = drawing.sets[set];
  for (std::uint32_t i = 0; i < links.count; ++i) {
    const Attribute& link = drawing.attributes[links.first + i];
    const std::size_t marker = link.name.find(kDefaultMarker);
    if (marker == std::string::npos) continue;
    // Copies the part of the name before the marker, which is stored but not shown.
    feedback.tooltip.assign(link.name, 0, marker);
    feedback.target = ValueText(link);
    return;
  }
}

std::string NameOfTarget(std::string_view target) {
  std::string name(target);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::string_view rest = name;
  if (rest.substr(0, kWeb.size()) == kWeb) {
    rest.remove_prefix(kWeb.size());
    if (rest.substr(0, kWebHost.size()) == kWebHost) rest.remove_prefix(kWebHost.size());
    // With no slash, find gives npos and the whole rest is kept as the host.
    rest = rest.substr(0, rest.find('/'));
  } else if (rest.substr(0, kFile.size()) == kFile) {
    rest.remove_prefix(kFile.size());
    // Only backslashes separate here: "\Plans\A.TSQ" after the scheme gives "a.tsq", while a path
    // with forward slashes stays whole.
    const std::size_t slash = rest.rfind('\\');
    if (slash != std::string_view::npos) rest.remove_prefix(slash + 1);
  }
  return std::string(rest);
}

std::string WithoutNumber(const std::string& name) {
  // Going back from the closing parenthesis at the end: each "(" met after
  // a digit cuts the name there, the last one met the cut that holds.
  if (name.empty() || name.back() != ')') return name;
  std::string kept = name;
  // Never reset once set, so "a(1)(2)" is cut first to "a(1)" and then to "a", whereas "plan()"
  // returns unchanged at its "(".
  bool digits = false;
  for (std::size_t at = name.size() - 1; at-- > 0;) {
    if (name[at] >= '0' && name[at] <= '9') {
      digits = true;
    } else if (name[at] == '(') {
      if (!digits) return kept;
      kept = name.substr(0, at);
    }
  }
  return kept;
}

std::string UniqueName(Drawing& drawing, Object& object, const std::string& proposed) {
  const std::string base = WithoutNumber(proposed);
  std::string candidate = base;
  for (long number = 2;; ++number) {
    bool taken = false;
    // Fetched anew for each candidate; the first fetch may convert or add the set, so the
    // reference is taken from its result.
    const Set& links = drawing.sets[LinkSet(drawing, object)];
    for (std::uint32_t i = 0; i < links.count; ++i) {
      const Attribute& link = drawing.attributes[links.first + i];
      const std::size_t marker = link.name.find(kDefaultMarker);
      if (link.name.compare(0, marker, candidate) == 0 &&
          (marker == std::string::npos ? link.name.size() : marker) == candidate.size()) {
        // The first link with this name decides, and one without a target leaves the name free.
        // With "plan" and "plan(2)" taken, a proposed "plan(3)" is tried as "plan", "plan(2)",
        // then "plan(3)".
        taken = !ValueText(link).empty();
        break;
      }
    }
    if (!taken) return candidate;
    candidate = base + "(" + std::to_string(number) + ")";
  }
}

bool Follow(const Drawing& drawing, const Object& object, std::string_view target,
            const std::string& own, Drawing& opened) {
  // The min keeps substr from throwing on a target shorter than the scheme, which gives an empty
  // path.
  std::string path(target.substr(std::min(target.size(), kFile.size())));
  std::string sheet;
  const std::int32_t entries = FindSet(drawing, object, kTargetSetName);
  if (entries != kNone) {
    const Set& set = drawing.sets[entries];
    for (std::uint32_t i = 0; i < set.count; ++i) {
      const Attribute& entry = drawing.attributes[set.first + i];
      if (entry.name != target) continue;
      // The entry's value must be at least as long as the scheme, or substr throws
      // std::out_of_range. After it, "a.tsq!Details" splits into the path "a.tsq" and the sheet
      // "Details".
      const std::string place = ValueText(entry).substr(kFile.size());
      const std::size_t bang = place.find('!');
      path = place.substr(0, bang);
      if (bang != std::string::npos) sheet = place.substr(bang + 1);
      break;
    }
  }
  if (path == own) return false;
  // `opened` is replaced before the sheet is looked for, so a false result from a missing sheet
  // still leaves the read drawing in it.
  opened = ReadDrawing(path);
  if (sheet.empty()) return true;
  for (std::size_t i = 0; i < opened.sheets.size(); ++i) {
    if (opened.sheets[i].name == sheet) {
      opened.active_sheet = i;
      return true;
    }
  }
  return false;
}

}  // namespace floors
