// SPDX-License-Identifier: Apache-2.0
#pragma once
// The substitute host's drawing as plain data: what a .tsq file holds and
// what the host objects wrap. Benchmarks work on it directly to measure the
// floor of an operation. Items live behind owning pointers so their
// addresses stay put while lists grow, which keeps the host objects'
// identity stable; a drawing's items, and the lists inside them, come from
// the drawing's arena (substitute/arena.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/variant.h"
#include "substitute/arena.h"
#include "substitute/model_geometry.h"

namespace substitute {
class HitIndex;
}

namespace substitute::model {

// The host object of a model item, made when the host is first asked for it
// and kept beside the item, so the same item is the same host object each
// time. The host object belongs to its document's pool of host objects,
// which outlives the items; when the item goes (removed from its list, or
// its drawing closed) the slot tells the host object, which fails every
// call from then on. A copy or a move of an item is another item: it starts
// without a host object. Declared last in an item, so the item is whole
// when its host object hears of its end.
class HostSlot {
 public:
  // What a host object kept in a slot does when its item goes.
  class Holder {
   public:
    virtual void ItemGone() noexcept = 0;

   protected:
    ~Holder() = default;
  };

  HostSlot() = default;
  HostSlot(const HostSlot& /*other*/) noexcept {}
  HostSlot& operator=(const HostSlot& /*other*/) noexcept { return *this; }
  ~HostSlot() {
    if (holder_ != nullptr) holder_->ItemGone();
  }

  // The host object kept here, as the type it was made as; none yet.
  template <class T>
  T* Peek() const {
    return static_cast<T*>(holder_);
  }
  bool empty() const { return holder_ == nullptr; }
  // Whether `holder` is the host object kept here.
  bool Holds(const Holder* holder) const { return holder_ == holder; }
  void Set(Holder* holder) { holder_ = holder; }

 private:
  Holder* holder_ = nullptr;
};

// Whether two names are the same text. Names are mostly short (a set's,
// a link's): those are compared here in a few loads of eight bytes or
// less, where the library's comparison would be a call for each name.
inline bool SameName(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  if (size > 16) return a.compare(b) == 0;
  const char* x = a.data();
  const char* y = b.data();
  if (size >= 8) {
    // The first and the last eight bytes, which overlap below sixteen.
    std::uint64_t x1, x2, y1, y2;
    std::memcpy(&x1, x, 8);
    std::memcpy(&y1, y, 8);
    std::memcpy(&x2, x + size - 8, 8);
    std::memcpy(&y2, y + size - 8, 8);
    return ((x1 ^ y1) | (x2 ^ y2)) == 0;
  }
  if (size >= 4) {
    std::uint32_t x1, x2, y1, y2;
    std::memcpy(&x1, x, 4);
    std::memcpy(&y1, y, 4);
    std::memcpy(&x2, x + size - 4, 4);
    std::memcpy(&y2, y + size - 4, 4);
    return ((x1 ^ y1) | (x2 ^ y2)) == 0;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

// Items of type T (which has a `name`) in stored order, with lookup by name
// in constant time. Names are unique within one list. Most lists are short
// (an object's sets, a set's few links) and are searched in place; a list
// that grows past kIndexedFrom items gets an index by name, so that a set
// of a thousand links is not searched one by one. A short list costs no
// allocation beyond its items, and the list itself is small, which matters
// for a drawing of a million objects. New items, and the list's own
// storage, come from the arena the list was made with (none: the heap).
template <class T>
class NamedList {
 public:
  static constexpr std::size_t kIndexedFrom = 9;
  using ItemList = std::vector<Owned<T>, ArenaAllocator<Owned<T>>>;

  explicit NamedList(Arena* arena = nullptr) : items_(ArenaAllocator<Owned<T>>(arena)) {}
  NamedList(NamedList&&) noexcept = default;
  NamedList& operator=(NamedList&&) noexcept = default;

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The item at a 0-based position; requires index < size().
  T& operator[](std::size_t index) const { return *items_[index]; }
  const ItemList& Items() const { return items_; }
  // The arena the list's items come from; none for the heap.
  Arena* GetArena() const { return items_.get_allocator().arena(); }

  // The item of that name, or none.
  T* Find(std::string_view name) const {
    if (index_) {
      auto found = index_->find(name);
      return found == index_->end() ? nullptr : found->second;
    }
    for (const auto& item : items_) {
      if (SameName(item->name, name)) return item.get();
    }
    return nullptr;
  }
  // Appends `item`; returns it, or none (and drops nothing) when its name
  // is taken already, in which case `item` keeps its content.
  T* Append(Owned<T>& item) {
    T* added = item.get();
    if (index_) {
      // One lookup both checks the name and lists it.
      if (!index_->try_emplace(added->name, added).second) return nullptr;
      try {
        items_.push_back(std::move(item));
      } catch (...) {
        index_->erase(added->name);  // out of memory: the list stays as it was
        throw;
      }
      return added;
    }
    if (Find(added->name) != nullptr) return nullptr;
    items_.push_back(std::move(item));
    if (items_.size() >= kIndexedFrom) {
      // Made whole before it is used: running out of memory here leaves
      // the list searched in place.
      auto index = std::make_unique<Index>();
      index->reserve(2 * items_.size());
      for (const auto& each : items_) index->emplace(each->name, each.get());
      index_ = std::move(index);
    }
    return added;
  }
  // The same for an item made on the heap.
  T* Append(std::unique_ptr<T>& item) {
    Owned<T> owned(std::move(item));
    T* added = Append(owned);
    if (added == nullptr) item.reset(owned.release());
    return added;
  }
  // Takes the item of that name out of the list and hands it over; none
  // when the list holds no such item.
  Owned<T> Remove(std::string_view name) {
    T* target = Find(name);
    if (target == nullptr) return nullptr;
    if (index_) index_->erase(index_->find(name));
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->get() == target) {
        Owned<T> taken = std::move(*it);
        items_.erase(it);
        return taken;
      }
    }
    return nullptr;
  }

 private:
  // Keys view the names of the items, which stay put with their items and
  // do not change while listed.
  using Index = std::unordered_map<std::string_view, T*>;

  ItemList items_;
  std::unique_ptr<Index> index_;  // none while the list is short
};

struct AttributeModel {
  std::string name;
  std::int32_t type = 0;
  host::Variant value;
  HostSlot host;
};

struct AttributeSetModel {
  explicit AttributeSetModel(Arena* arena = nullptr) : attributes(arena) {}

  std::string name;
  NamedList<AttributeModel> attributes;
  HostSlot host;
};

enum class Shape { kRect, kEllipse, kLine, kPolygon, kText };

// "rect", "ellipse", "line", "polygon", "text".
std::string_view ShapeName(Shape shape);
std::optional<Shape> ShapeFromName(std::string_view name);

// A graphic object. Geometry by shape, in drawing units:
//   rect, ellipse, text: x, y (lower-left corner), width, height (>= 0);
//   line: x1, y1, x2, y2;
//   polygon: x1, y1, ..., xn, yn with n >= 3.
struct ObjectModel {
  explicit ObjectModel(Arena* arena = nullptr) : attribute_sets(arena) {}

  std::string id;  // unique within the drawing; names the object in scripts
  Shape shape = Shape::kRect;
  Geometry geometry;
  std::string layer;
  std::string text;  // the caption of a text object
  NamedList<AttributeSetModel> attribute_sets;
  HostSlot host;
};

struct LayerModel {
  std::string name;
  bool displayed = true;
};

struct SheetModel {
  explicit SheetModel(Arena* arena = nullptr);
  ~SheetModel();
  SheetModel(const SheetModel&) = delete;
  SheetModel& operator=(const SheetModel&) = delete;

  // The arena of the sheet's objects; none for the heap.
  Arena* GetArena() const { return arena_; }

  std::string name;
  bool background = false;
  NamedList<LayerModel> layers;
  std::vector<Owned<ObjectModel>> objects;  // drawing order, last on top
  // Raised by whoever changes the list of objects, their order or their
  // geometry (AddObject does): what the host keeps about a sheet's objects
  // (its hit-test index, its object list) is made again when this or the
  // number of objects differs from when it was made.
  std::uint64_t revision = 0;
  // The hit-test index made while the sheet was read, for its objects as
  // they were then (HitIndex::Describes tells); none when none was made.
  std::unique_ptr<HitIndex> hit_index;

 private:
  Arena* arena_;

 public:
  HostSlot host;
};

enum class Kind { kDrawing, kSymbol };

// A drawing owns the arena its items come from: its sheets, objects, sets
// and attributes go first, then the arena's blocks all at once.
struct Drawing {
  Drawing() = default;
  Drawing(Drawing&& other) noexcept = default;
  Drawing& operator=(Drawing&& other) noexcept;
  ~Drawing();

  // The arena of the drawing's items, made on first use.
  Arena& Memory();

 private:
  std::unique_ptr<Arena> arena_;  // before the items, which it outlives

 public:
  Kind kind = Kind::kDrawing;
  std::vector<Owned<SheetModel>> sheets;  // document order
  std::size_t active_sheet = 0;           // index into sheets
};

// How many numbers the geometry of `shape` needs; polygons need an even
// count of at least 6, reported as 0 here.
std::size_t GeometrySize(Shape shape);
// Whether `geometry` has the size and values `shape` requires; when it has
// not, `problem` says why.
bool GeometryIsValid(Shape shape, const Geometry& geometry, std::string& problem);

// Builders for programs and tests that make drawings in memory. AddLayer,
// AddAttributeSet and AddAttribute throw std::invalid_argument for a name
// the list holds already; sheet names and object ids are not checked here
// (the file reader checks ids).
SheetModel& AddSheet(Drawing& drawing, std::string name, bool background = false);
LayerModel& AddLayer(SheetModel& sheet, std::string name, bool displayed = true);
ObjectModel& AddObject(SheetModel& sheet, std::string id, Shape shape, Geometry geometry,
                       std::string layer);
AttributeSetModel& AddAttributeSet(ObjectModel& object, std::string name);
AttributeModel& AddAttribute(AttributeSetModel& set, std::string name, std::int32_t type,
                             host::Variant value = {});

}  // namespace substitute::model
