// SPDX-License-Identifier: Apache-2.0
#pragma once
// Drawings for the link store's tests: objects with attribute sets given as
// plain lists, and the sets an object carries afterwards, written out as
// text so that a failing comparison shows the whole object.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "support/session_fixture.h"

namespace store_testing {

using testing_support::SessionFixture;

struct Attribute {
  std::string name;
  std::int32_t type = 8;
  host::Variant value;
};

struct Set {
  std::string name;
  std::vector<Attribute> attributes;
};

// A drawing whose active sheet "Plan" holds one rectangle per entry of
// `objects` (ids "o1", "o2", ...) carrying those sets in that order.
inline substitute::model::Drawing DrawingWith(const std::vector<std::vector<Set>>& objects) {
  using namespace substitute::model;
  Drawing drawing;
  SheetModel& sheet = AddSheet(drawing, "Plan");
  AddLayer(sheet, "0");
  double x = 0;
  for (const auto& sets : objects) {
    ObjectModel& object = AddObject(sheet, "o" + std::to_string(sheet.objects.size() + 1),
                                    Shape::kRect, {x, 0, 10, 10}, "0");
    x += 20;
    for (const Set& set : sets) {
      AttributeSetModel& model_set = AddAttributeSet(object, set.name);
      for (const Attribute& attribute : set.attributes) {
        AddAttribute(model_set, attribute.name, attribute.type, attribute.value);
      }
    }
  }
  return drawing;
}

inline std::string Describe(const host::Variant& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "(empty)";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return "\"" + v + "\"";
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "(bool)True" : "(bool)False";
        } else {
          return "(number)" + host::ToText(v);
        }
      },
      value);
}

// One line per set: `name{attribute type=value; ...}`.
inline std::vector<std::string> Describe(const std::vector<Set>& sets) {
  std::vector<std::string> lines;
  for (const Set& set : sets) {
    std::string line = set.name + "{";
    for (std::size_t i = 0; i < set.attributes.size(); ++i) {
      const Attribute& attribute = set.attributes[i];
      line += (i ? "; " : "") + attribute.name + " " + std::to_string(attribute.type) + "=" +
              Describe(attribute.value);
    }
    lines.push_back(line + "}");
  }
  return lines;
}

// The sets the object `id` of the active document's active sheet carries
// now, as the drawing holds them.
inline std::vector<std::string> SetsOf(SessionFixture& f, const std::string& id) {
  std::vector<Set> sets;
  auto& drawing = f.host.DrawingOf(f.host.ActiveDocument());
  for (const auto& object : drawing.sheets[drawing.active_sheet]->objects) {
    if (object->id != id) continue;
    for (const auto& set : object->attribute_sets.Items()) {
      Set described{set->name, {}};
      for (const auto& attribute : set->attributes.Items()) {
        described.attributes.push_back({attribute->name, attribute->type, attribute->value});
      }
      sets.push_back(std::move(described));
    }
  }
  return Describe(sets);
}

// The labels of the reports so far, oldest first (empty when none).
inline std::vector<std::string> ReportLabels(const SessionFixture& f) {
  std::vector<std::string> labels;
  for (const auto& report : f.log.reports) {
    labels.push_back(report.label);
  }
  return labels;
}

inline host::Variant Text(const char* text) { return std::string(text); }

}  // namespace store_testing
