// SPDX-License-Identifier: Apache-2.0
#include "floors/plain_drawing.h"

#include <charconv>

namespace floors {

// Keeps the index links that tie a drawing's arrays together, and turns attribute values into
// text. Set names become numbers through one table, which a new drawing starts with four names, so
// finding a set compares integers along the object's chain. Sets join or leave that chain while
// their records stay in the array. Ids and unlisted layer names are found by an object's position
// in the object array.
Drawing::Drawing() {
  // The order hands out the numbers 0 to 3 and must match kLinkSetName to kTargetSetName.
  for (std::string_view name :
       {kLinkSet, kOldLinkSet, kOlderLinkSet, std::string_view("_TSQTarget")}) {
    SetName(*this, name);
  }
}

std::uint32_t SetName(Drawing& drawing, std::string_view name) {
  const auto [entry, added] = drawing.set_name_numbers.try_emplace(
      std::string(name), static_cast<std::uint32_t>(drawing.set_names.size()));
  if (added) drawing.set_names.emplace_back(name);
  return entry->second;
}

std::int32_t FindSet(const Drawing& drawing, const Object& object, std::uint32_t name) {
  for (std::int32_t at = object.first_set; at != kNone; at = drawing.sets[at].next) {
    if (drawing.sets[at].name == name) return at;
  }
  return kNone;
}

std::int32_t FindSet(const Drawing& drawing, const Object& object, std::string_view name) {
  const auto found = drawing.set_name_numbers.find(std::string(name));
  return found == drawing.set_name_numbers.end() ? kNone : FindSet(drawing, object, found->second);
}

std::int32_t AddSet(Drawing& drawing, Object& object, std::uint32_t name) {
  const auto index = static_cast<std::int32_t>(drawing.sets.size());
  Set& set = drawing.sets.emplace_back();
  set.name = name;
  // The set's run starts where the attribute array ends now, so its attributes must be appended
  // before those of another set.
  set.first = static_cast<std::uint32_t>(drawing.attributes.size());
  if (object.first_set == kNone) {
    object.first_set = index;
    return index;
  }
  std::int32_t last = object.first_set;
  while (drawing.sets[last].next != kNone) last = drawing.sets[last].next;
  drawing.sets[last].next = index;
  return index;
}

// Only links change: in a chain 4, 7, 9, taking out 7 points 4 at 9. Other indexes stay valid, and
// an index that is not in the chain changes nothing.
void UnlinkSet(Drawing& drawing, Object& object, std::int32_t index) {
  if (object.first_set == index) {
    object.first_set = drawing.sets[index].next;
    return;
  }
  for (std::int32_t at = object.first_set; at != kNone; at = drawing.sets[at].next) {
    if (drawing.sets[at].next == index) {
      drawing.sets[at].next = drawing.sets[index].next;
      return;
    }
  }
}

Object* FindObject(Drawing& drawing, std::string_view id) {
  for (std::size_t at = 0; at < drawing.ids.size(); ++at) {
    if (drawing.ids[at] == id) return &drawing.objects[at];
  }
  return nullptr;
}

const std::string& IdOf(const Drawing& drawing, const Object& object) {
  // The position is the distance from the array's start, so `object` must be an element of
  // drawing.objects, not a copy.
  return drawing.ids[static_cast<std::size_t>(&object - drawing.objects.data())];
}

const std::string& LayerOf(const Drawing& drawing, const Sheet& sheet, const Object& object) {
  if (object.layer != kUnlistedLayer) return sheet.layers[object.layer].name;
  return drawing.unlisted_layers.at(static_cast<std::uint32_t>(&object - drawing.objects.data()));
}

std::string ValueText(const Attribute& attribute) {
  char digits[32];
  switch (attribute.kind) {
    case ValueKind::kText:
      return attribute.text;
    case ValueKind::kBool:
      return attribute.flag ? "True" : "False";
    case ValueKind::kInt32:
      return std::string(digits,
                         std::to_chars(digits, digits + sizeof digits, attribute.whole).ptr);
    case ValueKind::kDouble:
      // Without a format to_chars writes 2.0 as "2", where NumberText writes "2.0".
      return std::string(digits,
                         std::to_chars(digits, digits + sizeof digits, attribute.number).ptr);
    case ValueKind::kNull:
      break;
  }
  return {};
}

}  // namespace floors
