// SPDX-License-Identifier: Apache-2.0
#include "substitute/model.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "substitute/hit_index.h"

namespace substitute::model {

namespace {

// Builds a drawing's model and checks the shapes and geometry put into it. Each drawing owns one
// arena, made on first use, and the add functions hand it down from sheet to object to attribute
// set, so items must be destroyed before it. Layers, attribute sets and attributes go through a
// shared append that refuses duplicate names, while sheets and objects are appended without that
// check.
constexpr std::array<std::pair<Shape, std::string_view>, 5> kShapeNames = {{
    {Shape::kRect, "rect"},
    {Shape::kEllipse, "ellipse"},
    {Shape::kLine, "line"},
    {Shape::kPolygon, "polygon"},
    {Shape::kText, "text"},
}};

// A null from Append means the name is taken. The item must still be held here then, as the
// message reads its name.
template <class T>
T& AppendNamed(NamedList<T>& list, Owned<T> item, std::string_view what) {
  T* added = list.Append(item);
  if (added == nullptr) {
    throw std::invalid_argument("duplicate " + std::string(what) + " name \"" + item->name + "\"");
  }
  return *added;
}

}  // namespace

// A value outside the table falls back to "rect".
std::string_view ShapeName(Shape shape) {
  for (const auto& [value, name] : kShapeNames) {
    if (value == shape) return name;
  }
  return "rect";
}

// The match is exact, including case.
std::optional<Shape> ShapeFromName(std::string_view name) {
  for (const auto& [value, text] : kShapeNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

// Zero means that the shape has no fixed count.
std::size_t GeometrySize(Shape shape) { return shape == Shape::kPolygon ? 0 : 4; }

// `problem` is written only when the result is false. Finiteness comes first because NaN is not
// less than 0 and would pass the size test below.
bool GeometryIsValid(Shape shape, const Geometry& geometry, std::string& problem) {
  for (double value : geometry) {
    if (!std::isfinite(value)) {
      problem = "geometry numbers must be finite";
      return false;
    }
  }
  if (shape == Shape::kPolygon) {
    // Six numbers make three corners; seven would leave an x without its y.
    if (geometry.size() < 6 || geometry.size() % 2 != 0) {
      problem = "a polygon needs an even count of at least 6 numbers (x1, y1, x2, y2, x3, y3, ...)";
      return false;
    }
    return true;
  }
  if (geometry.size() != 4) {
    problem = std::string("a ") + std::string(ShapeName(shape)) + " needs 4 numbers, found " +
              std::to_string(geometry.size());
    return false;
  }
  // Zero sizes pass, and a line is exempt, so its last two numbers may be negative.
  if (shape != Shape::kLine && (geometry[2] < 0 || geometry[3] < 0)) {
    problem = "width and height must not be negative";
    return false;
  }
  return true;
}

SheetModel::SheetModel(Arena* arena) : layers(arena), arena_(arena) {}

SheetModel::~SheetModel() = default;

Drawing& Drawing::operator=(Drawing&& other) noexcept {
  if (this != &other) {
    // The items go before the arena they live in.
    sheets.clear();
    // Moving the pointer leaves the arena at its address, so the moved sheets' pointers to it stay
    // valid. The other drawing is left without one and makes a new arena when next asked.
    arena_ = std::move(other.arena_);
    kind = other.kind;
    sheets = std::move(other.sheets);
    active_sheet = other.active_sheet;
  }
  return *this;
}

// Clearing here destroys the items while the arena still exists, whatever order the members are
// declared in.
Drawing::~Drawing() { sheets.clear(); }

Arena& Drawing::Memory() {
  if (!arena_) arena_ = std::make_unique<Arena>();
  return *arena_;
}

SheetModel& AddSheet(Drawing& drawing, std::string name, bool background) {
  Arena* arena = &drawing.Memory();
  // The first argument places the sheet in the arena; the second goes to its constructor for what
  // it will hold.
  auto sheet = MakeItem<SheetModel>(arena, arena);
  sheet->name = std::move(name);
  sheet->background = background;
  drawing.sheets.push_back(std::move(sheet));
  return *drawing.sheets.back();
}

LayerModel& AddLayer(SheetModel& sheet, std::string name, bool displayed) {
  auto layer = MakeItem<LayerModel>(sheet.layers.GetArena());
  layer->name = std::move(name);
  layer->displayed = displayed;
  return AppendNamed(sheet.layers, std::move(layer), "layer");
}

// Stores the geometry and layer name as given: neither GeometryIsValid nor a layer lookup is
// called.
ObjectModel& AddObject(SheetModel& sheet, std::string id, Shape shape, Geometry geometry,
                       std::string layer) {
  Arena* arena = sheet.GetArena();
  auto object = MakeItem<ObjectModel>(arena, arena);
  object->id = std::move(id);
  object->shape = shape;
  object->geometry = std::move(geometry);
  object->layer = std::move(layer);
  sheet.objects.push_back(std::move(object));
  // Raised after the append, so an append that throws leaves the revision unchanged.
  ++sheet.revision;
  return *sheet.objects.back();
}

AttributeSetModel& AddAttributeSet(ObjectModel& object, std::string name) {
  Arena* arena = object.attribute_sets.GetArena();
  auto set = MakeItem<AttributeSetModel>(arena, arena);
  set->name = std::move(name);
  return AppendNamed(object.attribute_sets, std::move(set), "attribute set");
}

// `type` is stored beside the value without being compared with it. A repeated name within the set
// throws std::invalid_argument.
AttributeModel& AddAttribute(AttributeSetModel& set, std::string name, std::int32_t type,
                             host::Variant value) {
  auto attribute = MakeItem<AttributeModel>(set.attributes.GetArena());
  attribute->name = std::move(name);
  attribute->type = type;
  attribute->value = std::move(value);
  return AppendNamed(set.attributes, std::move(attribute), "attribute");
}

}  // namespace substitute::model
