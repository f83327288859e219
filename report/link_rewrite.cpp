// SPDX-License-Identifier: Apache-2.0
#include "report/link_rewrite.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/variant.h"
#include "links/names.h"
#include "report/failure_text.h"

namespace report {

namespace {

// Where the object at hand lies. RewriteLinks keeps a single one and overwrites its sheet and
// object as it goes, so its text has to be taken before the loop moves on.
struct ObjectPlace {
  std::string drawing;
  std::string sheet;
  std::string object;

  std::string Shown() const { return "sheet \"" + sheet + "\", " + object; }
};

// What `text` becomes, with why the rewrite refuses that, if it does.
std::string Rewritten(const TextRewrite& rewrite, const std::string& text, std::string& refused) {
  // Nothing from the rewrite means the text stays, and `refused` is left alone. A refused text is
  // still returned, so the plan shows what would have been written.
  const std::optional<NewLinkText> after = rewrite(text);
  if (!after) return text;
  refused = after->refused;
  return after->text;
}

// An attribute of `set` as it is, which the rewrite has not changed yet.
RewrittenAttribute AsItIs(const char* set, host::Attribute& attribute) {
  // Old and new start out equal, so Changes() is false until a rewrite gives another text. The
  // type is kept because ApplyPlan needs it to add an entry again.
  RewrittenAttribute read;
  read.set = set;
  read.name = read.new_name = attribute.Name();
  read.value = read.new_value = host::ToText(attribute.Value());
  read.type = attribute.Type();
  return read;
}

// Only reads, so the whole plan exists before anything is written. Every link set present is
// planned, not just the newest, and link names are never rewritten, only their values.
ObjectRewrite PlanObject(host::GraphicObject& object, const TextRewrite& rewrite) {
  ObjectRewrite plan;
  for (const char* set_name :
       {links::kLinkSetName, links::kOldLinkSetName, links::kOlderLinkSetName}) {
    if (!object.IsAttributeSetPresent(set_name)) continue;
    auto set = object.AttributeSets(set_name);
    for (const auto& attribute : host::Required(set).Attributes()) {
      RewrittenAttribute planned = AsItIs(set_name, host::Required(attribute));
      planned.new_value = Rewritten(rewrite, planned.value, planned.value_refused);
      plan.links.push_back(std::move(planned));
    }
  }
  if (!object.IsAttributeSetPresent(links::kSheetEntrySetName)) return plan;
  auto set = object.AttributeSets(links::kSheetEntrySetName);
  for (const auto& attribute : host::Required(set).Attributes()) {
    RewrittenAttribute planned = AsItIs(links::kSheetEntrySetName, host::Required(attribute));
    // An entry's name is the target text of its link, so it goes through the same rewrite as the
    // link values. If "a.tsq" becomes "b.tsq" in both, the link still finds its entry.
    planned.new_name = Rewritten(rewrite, planned.name, planned.name_refused);
    planned.new_value = Rewritten(rewrite, planned.value, planned.value_refused);
    plan.entries.push_back(std::move(planned));
  }
  return plan;
}

// Makes the planned changes of one object through the host's objects.
void ApplyPlan(host::GraphicObject& object, const ObjectRewrite& plan) {
  // Links are found again by their stored name, which the plan leaves unchanged. The plan must
  // therefore come from this same object, with its sets unchanged since.
  for (const RewrittenAttribute& link : plan.links) {
    if (!link.Changes()) continue;
    auto set = object.AttributeSets(link.set);
    for (const auto& attribute : host::Required(set).Attributes()) {
      host::Attribute& stored = host::Required(attribute);
      if (stored.Name() == link.name) {
        stored.SetValue(link.new_value);
        break;
      }
    }
  }
  // An entry is named by its target, so a moved entry is written anew; every
  // entry from the first moved one on is written again in its order, which
  // keeps the set's order as it was.
  std::size_t first = 0;
  while (first < plan.entries.size() && !plan.entries[first].Changes()) ++first;
  // Without a changed entry the set is left alone. With entries A, B, C and only B changed,
  // `first` is 1: B and C are removed, then the new B and the old C are added, and A is never
  // touched.
  if (first == plan.entries.size()) return;
  auto set = object.AttributeSets(links::kSheetEntrySetName);
  host::AttributeSet& entries = host::Required(set);
  // All removals come before the first addition, because a new name may be the old name of a later
  // entry. When two entries swap names, adding the first at once would meet the second still in
  // the set.
  for (std::size_t i = first; i < plan.entries.size(); ++i) entries.Remove(plan.entries[i].name);
  for (std::size_t i = first; i < plan.entries.size(); ++i) {
    const RewrittenAttribute& entry = plan.entries[i];
    host::Required(entries.Add(entry.new_name, entry.type)).SetValue(entry.new_value);
  }
}

// The fields are filled by position and the values are all strings, so a change of order here or
// in RelinkChange would compile and mix them up.
RelinkChange ChangeOf(const ObjectPlace& place, const RewrittenAttribute& planned) {
  return RelinkChange{place.drawing, place.sheet,      place.object,  planned.set,
                      planned.name,  planned.new_name, planned.value, planned.new_value};
}

}  // namespace

// Gathers every reason instead of stopping at the first. Links are checked for their value only,
// as PlanObject refuses no link name.
std::vector<std::string> RefusedTextsAndNames(const ObjectRewrite& object) {
  std::vector<std::string> refusals;
  for (const RewrittenAttribute& link : object.links) {
    if (link.value_refused.empty()) continue;
    refusals.push_back("the link \"" + links::StripDefault(link.name) +
                       "\": " + link.value_refused);
  }
  std::set<std::string> names;
  for (const RewrittenAttribute& entry : object.entries) {
    const std::string what = "the sheet entry of " + entry.name;
    for (const std::string* refused : {&entry.name_refused, &entry.value_refused}) {
      if (!refused->empty()) refusals.push_back(what + ": " + *refused);
    }
    // Unchanged entries count too. If "a.tsq" is to become "b.tsq" and a later entry is already
    // "b.tsq", the second insert fails and the refusal is worded for that later entry, though it
    // does not change itself.
    if (!names.insert(entry.new_name).second) {
      refusals.push_back(what + " would take the name " + entry.new_name +
                         ", which another of its sheet entries has");
    }
  }
  return refusals;
}

RelinkResult RewriteLinks(host::Document& document, const TextRewrite& rewrite, bool apply,
                          const ObjectNamer& namer, const RewriteRefusals& refusals) {
  RelinkResult result;
  ObjectPlace place;
  std::vector<std::shared_ptr<host::Sheet>> sheets;
  try {
    place.drawing = document.FullName();
    sheets = document.Sheets();
  } catch (const std::exception& failure) {
    result.failures.push_back("the drawing could not be read: " + FailureText(failure));
    return result;
  }
  for (const auto& sheet_object : sheets) {
    std::vector<std::shared_ptr<host::GraphicObject>> objects;
    try {
      host::Sheet& sheet = host::Required(sheet_object);
      place.sheet = sheet.Name();
      objects = sheet.GraphicObjects();
    } catch (const std::exception& failure) {
      // The whole sheet is skipped and the next one is still rewritten, whereas a failure to read
      // the drawing above ends everything.
      result.failures.push_back("a sheet could not be read: " + FailureText(failure));
      continue;
    }
    std::size_t position = 0;
    for (const auto& graphic : objects) {
      ++position;
      place.object = namer ? namer(graphic) : "object " + std::to_string(position);
      try {
        host::GraphicObject& object = host::Required(graphic);
        const ObjectRewrite plan = PlanObject(object, rewrite);
        for (const auto* part : {&plan.links, &plan.entries}) {
          for (const RewrittenAttribute& attribute : *part) {
            // Listed before the refusals are asked for and whatever `apply` says, so a trial run
            // lists the same changes. Those of a refused object stay listed beside its failures.
            if (attribute.Changes()) result.changes.push_back(ChangeOf(place, attribute));
          }
        }
        const std::vector<std::string> refused = refusals(plan);
        for (const std::string& reason : refused) {
          result.failures.push_back(place.Shown() + ": " + reason);
        }
        // One refusal holds back the whole object, since writing a link's value without its
        // entry's name would part the two. Other objects are still written.
        if (apply && refused.empty()) ApplyPlan(object, plan);
      } catch (const std::exception& failure) {
        result.failures.push_back(place.Shown() + ": " + FailureText(failure));
      }
    }
  }
  return result;
}

}  // namespace report
