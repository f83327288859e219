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

struct ObjectPlace {
  std::string drawing;
  std::string sheet;
  std::string object;

  std::string Shown() const { return "sheet \"" + sheet + "\", " + object; }
};

// One attribute of an object as it is and as the rewrite makes it.
struct Planned {
  std::string set;
  std::string name, value, new_name, new_value;
  std::int32_t type = host::kTextAttributeType;
  bool Changes() const { return new_name != name || new_value != value; }
};

// The planned changes of one object, or the reasons it cannot be changed.
struct ObjectPlan {
  std::vector<Planned> links;    // link values, in their sets' order
  std::vector<Planned> entries;  // every sheet entry, in order
  std::vector<std::string> refusals;
};

std::string Rewritten(const TextRewrite& rewrite, const std::string& text, const ObjectPlace& place,
                      const std::string& what, ObjectPlan& plan) {
  const std::optional<NewLinkText> after = rewrite(text);
  if (!after) return text;
  if (!after->refused.empty()) {
    plan.refusals.push_back(place.Shown() + ": " + what + ": " + after->refused);
  }
  return after->text;
}

ObjectPlan PlanObject(host::GraphicObject& object, const TextRewrite& rewrite,
                      const ObjectPlace& place) {
  ObjectPlan plan;
  for (const char* set_name :
       {links::kLinkSetName, links::kOldLinkSetName, links::kOlderLinkSetName}) {
    if (!object.IsAttributeSetPresent(set_name)) continue;
    auto set = object.AttributeSets(set_name);
    for (const auto& attribute : host::Required(set).Attributes()) {
      host::Attribute& link = host::Required(attribute);
      Planned planned{set_name, link.Name(), host::ToText(link.Value()), {}, {}, link.Type()};
      planned.new_name = planned.name;
      planned.new_value = Rewritten(rewrite, planned.value, place,
                                    "the link \"" + links::StripDefault(planned.name) + "\"", plan);
      if (planned.Changes()) plan.links.push_back(std::move(planned));
    }
  }
  if (!object.IsAttributeSetPresent(links::kSheetEntrySetName)) return plan;
  auto set = object.AttributeSets(links::kSheetEntrySetName);
  std::set<std::string> names;
  for (const auto& attribute : host::Required(set).Attributes()) {
    host::Attribute& entry = host::Required(attribute);
    Planned planned{
        links::kSheetEntrySetName, entry.Name(), host::ToText(entry.Value()), {}, {}, entry.Type()};
    const std::string what = "the sheet entry of " + planned.name;
    planned.new_name = Rewritten(rewrite, planned.name, place, what, plan);
    planned.new_value = Rewritten(rewrite, planned.value, place, what, plan);
    if (!names.insert(planned.new_name).second) {
      plan.refusals.push_back(place.Shown() + ": " + what + " would take the name " +
                              planned.new_name + ", which another of its sheet entries has");
    }
    plan.entries.push_back(std::move(planned));
  }
  return plan;
}

// Makes the planned changes of one object through the host's objects.
void ApplyPlan(host::GraphicObject& object, const ObjectPlan& plan) {
  for (const Planned& link : plan.links) {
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
  if (first == plan.entries.size()) return;
  auto set = object.AttributeSets(links::kSheetEntrySetName);
  host::AttributeSet& entries = host::Required(set);
  for (std::size_t i = first; i < plan.entries.size(); ++i) entries.Remove(plan.entries[i].name);
  for (std::size_t i = first; i < plan.entries.size(); ++i) {
    const Planned& entry = plan.entries[i];
    host::Required(entries.Add(entry.new_name, entry.type)).SetValue(entry.new_value);
  }
}

RelinkChange ChangeOf(const ObjectPlace& place, const Planned& planned) {
  return RelinkChange{place.drawing, place.sheet,      place.object,  planned.set,
                      planned.name,  planned.new_name, planned.value, planned.new_value};
}

}  // namespace

RelinkResult RewriteLinks(host::Document& document, const TextRewrite& rewrite, bool apply,
                          const ObjectNamer& namer) {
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
      result.failures.push_back("a sheet could not be read: " + FailureText(failure));
      continue;
    }
    std::size_t position = 0;
    for (const auto& graphic : objects) {
      ++position;
      place.object = namer ? namer(graphic) : "object " + std::to_string(position);
      try {
        host::GraphicObject& object = host::Required(graphic);
        const ObjectPlan plan = PlanObject(object, rewrite, place);
        for (const Planned& link : plan.links) result.changes.push_back(ChangeOf(place, link));
        for (const Planned& entry : plan.entries) {
          if (entry.Changes()) result.changes.push_back(ChangeOf(place, entry));
        }
        result.failures.insert(result.failures.end(), plan.refusals.begin(), plan.refusals.end());
        if (apply && plan.refusals.empty()) ApplyPlan(object, plan);
      } catch (const std::exception& failure) {
        result.failures.push_back(place.Shown() + ": " + FailureText(failure));
      }
    }
  }
  return result;
}

}  // namespace report
