// SPDX-License-Identifier: Apache-2.0
#pragma once
// A drawing as the floors keep it: plain arrays, read from a .tsq file by
// the floors' own reader. Every object, set and attribute of the drawing
// sits in one array of its kind; an object's sets form a chain through the
// set array, a set's attributes are a run of the attribute array. What the
// walks read is small and together: an object is its layer's number, its
// shape and where its geometry and sets are; a set's name is a number in
// the drawing's table of set names; ids and captions lie apart. Nothing
// here is shared with the program the floors are held against: the floors
// include no header of it and link none of its libraries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace floors {

inline constexpr std::string_view kLinkSet = "_Hyperlinks";
inline constexpr std::string_view kOldLinkSet = "Hyperlinks";
inline constexpr std::string_view kOlderLinkSet = "Tessaro";
inline constexpr std::string_view kDefaultMarker = "<DEFAULT>";

inline constexpr std::int32_t kNone = -1;

enum class ValueKind : std::uint8_t { kNull, kBool, kInt32, kDouble, kText };

struct Attribute {
  std::string name;
  std::int32_t type = 0;
  ValueKind kind = ValueKind::kNull;
  bool flag = false;
  std::int32_t whole = 0;
  double number = 0.0;
  // The text of a text value; of a number, its spelling in the file when
  // that is not the floors' own (see floors/number_text.h), else empty.
  std::string text;
};

// The numbers of the set names the command asks for, the same in every
// drawing (each drawing's name table starts with them).
inline constexpr std::uint32_t kLinkSetName = 0;
inline constexpr std::uint32_t kOldLinkSetName = 1;
inline constexpr std::uint32_t kOlderLinkSetName = 2;
inline constexpr std::uint32_t kTargetSetName = 3;
inline constexpr std::uint32_t kNoName = 0xffffffff;

struct Set {
  std::uint32_t name = kNoName;  // in Drawing::set_names
  std::uint32_t first = 0;       // its attributes: attributes[first, first + count)
  std::uint32_t count = 0;
  std::int32_t next = kNone;  // the object's next set
};

enum class Shape : std::uint8_t { kRect, kEllipse, kLine, kPolygon, kText };

// An object's layer when its sheet does not list the layer it names (the
// name is then in Drawing::unlisted_layers).
inline constexpr std::uint32_t kUnlistedLayer = 0xffffffff;

struct Object {
  std::uint32_t layer = kUnlistedLayer;  // in its sheet's layers
  Shape shape = Shape::kRect;
  std::uint32_t first_number = 0;  // its geometry: numbers[first_number, + number_count)
  std::uint32_t number_count = 0;
  std::int32_t first_set = kNone;
};

struct Layer {
  std::string name;
  bool displayed = true;
};

struct Sheet {
  std::string name;
  bool background = false;
  std::vector<Layer> layers;
  std::uint32_t first_object = 0;  // its objects: objects[first_object, + object_count)
  std::uint32_t object_count = 0;
};

struct Drawing {
  Drawing();

  bool symbol = false;
  std::uint64_t active_sheet = 0;
  std::vector<Sheet> sheets;
  std::vector<Object> objects;
  std::vector<std::string> ids;                                    // by object
  std::vector<std::string> texts;                                  // by object
  std::unordered_map<std::uint32_t, std::string> unlisted_layers;  // by object
  std::vector<std::string> set_names;
  std::unordered_map<std::string, std::uint32_t> set_name_numbers;
  std::vector<Set> sets;
  std::vector<Attribute> attributes;
  std::vector<double> numbers;
  // Geometry numbers whose spelling in the file is not the floors' own, by
  // their position in `numbers`, written back as the file had them.
  std::unordered_map<std::uint32_t, std::string> spelled;
};

// The number of a set name, given one when it has none yet.
std::uint32_t SetName(Drawing& drawing, std::string_view name);
// The set of `object` whose name has the number `name`, or kNone.
std::int32_t FindSet(const Drawing& drawing, const Object& object, std::uint32_t name);
// The same by the name itself.
std::int32_t FindSet(const Drawing& drawing, const Object& object, std::string_view name);
// Appends an empty set named by `name` at the end of the object's chain;
// its index.
std::int32_t AddSet(Drawing& drawing, Object& object, std::uint32_t name);
// Takes the set at `index` out of the object's chain.
void UnlinkSet(Drawing& drawing, Object& object, std::int32_t index);

// The object `id` anywhere in the drawing, or none; the id of an object.
Object* FindObject(Drawing& drawing, std::string_view id);
const std::string& IdOf(const Drawing& drawing, const Object& object);
// The name of an object's layer.
const std::string& LayerOf(const Drawing& drawing, const Sheet& sheet, const Object& object);

// The value as text: a text as it is, a number in its shortest form,
// a Boolean as "True" or "False", nothing as "".
std::string ValueText(const Attribute& attribute);

}  // namespace floors
