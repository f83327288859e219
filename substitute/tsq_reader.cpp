// SPDX-License-Identifier: Apache-2.0
#include "substitute/tsq_reader.h"

#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "substitute/arena.h"
#include "substitute/json_syntax.h"
#include "substitute/memory_pages.h"
#include "substitute/tsq_file.h"

namespace substitute {

namespace {

namespace od = simdjson::ondemand;

static_assert(kTsqReadPadding >= simdjson::SIMDJSON_PADDING);

constexpr char kSource[] = "Substitute host";

// A place in the file that does not hold what the format asks for.
struct FormatError {
  std::string place;
  std::string problem;
};

// The JSON parser refused the text; the syntax locator then names the place.
struct JsonFault {
  simdjson::error_code code;
};

template <class T>
T Take(simdjson::simdjson_result<T>&& result) {
  T value;
  if (const simdjson::error_code code = std::move(result).get(value)) throw JsonFault{code};
  return value;
}

// Where a value lies in the file, as a chain of members and elements on the
// reader's stack. It becomes text only when a check fails.
class Place {
 public:
  Place() = default;
  Place(const Place& parent, std::string_view key) : parent_(&parent), key_(key) {}
  Place(const Place& parent, std::size_t index) : parent_(&parent), index_(index) {}

  // "sheets[1].objects[3].layer"; empty for the document itself.
  std::string Text() const {
    if (parent_ == nullptr) return {};
    std::string text = parent_->Text();
    if (index_) return text + "[" + std::to_string(*index_) + "]";
    return text.empty() ? std::string(key_) : text + "." + std::string(key_);
  }
  std::string Member(std::string_view key) const { return Place(*this, key).Text(); }

 private:
  const Place* parent_ = nullptr;
  std::string_view key_;
  std::optional<std::size_t> index_;
};

std::string_view Trimmed(std::string_view token) {
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                            token.back() == '\r')) {
    token.remove_suffix(1);
  }
  return token;
}

bool HasFractionOrExponent(std::string_view number) {
  return number.find_first_of(".eE") != std::string_view::npos;
}

std::string Describe(od::json_type type, std::string_view token) {
  switch (type) {
    case od::json_type::null:
      return "null";
    case od::json_type::boolean:
      return "a Boolean";
    case od::json_type::number:
      return HasFractionOrExponent(token) ? "a number with a fraction or exponent" : "an integer";
    case od::json_type::string:
      return "a string";
    case od::json_type::array:
      return "an array";
    case od::json_type::object:
      return "an object";
  }
  return "an unexpected value";
}

od::json_type TypeOf(od::value& value) { return Take(value.type()); }

[[noreturn]] void Expected(const std::string& place, std::string_view what,
                           const std::string& found) {
  throw FormatError{place, "expected " + std::string(what) + ", found " + found};
}
[[noreturn]] void Expected(const Place& place, std::string_view what, od::value& value) {
  Expected(place.Text(), what, Describe(TypeOf(value), value.raw_json_token()));
}

// The value as T, asked for without a look at its type first: only when
// the parser refuses is the type looked at, to tell a value of another
// type (named as `what` was expected) from a fault of the JSON itself.
template <class T>
T Get(simdjson::simdjson_result<T>&& result, od::value& value, od::json_type type,
      const Place& place, std::string_view what) {
  T got;
  const simdjson::error_code code = std::move(result).get(got);
  if (code == simdjson::SUCCESS) return got;
  if (code == simdjson::INCORRECT_TYPE && TypeOf(value) != type) Expected(place, what, value);
  throw JsonFault{code};
}

// Most strings of a drawing hold no escape: such a string is handed out as
// the file spells it, a view of the file's bytes, without the parser
// copying it into its own buffer first. The parser has checked every
// string of the file before the first value is read, control characters
// and UTF-8 included, so what it would accept is what is handed out.
std::string_view String(od::value& value, const Place& place) {
  const std::string_view token = Trimmed(value.raw_json_token());
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
    const std::string_view text = token.substr(1, token.size() - 2);
    if (text.find('\\') == std::string_view::npos) return text;
  }
  return Get(value.get_string(), value, od::json_type::string, place, "a string");
}

bool Boolean(od::value& value, const Place& place) {
  return Get(value.get_bool(), value, od::json_type::boolean, place, "a Boolean");
}

// An integer within [low, high]; `out_of_range` is the problem otherwise.
std::int64_t Integer(od::value& value, const Place& place, std::int64_t low, std::int64_t high,
                     const char* out_of_range) {
  std::int64_t number = 0;
  if (value.get_int64().get(number) != simdjson::SUCCESS) {
    if (TypeOf(value) != od::json_type::number || HasFractionOrExponent(value.raw_json_token())) {
      Expected(place, "an integer", value);
    }
    throw FormatError{place.Text(), out_of_range};
  }
  if (number < low || number > high) throw FormatError{place.Text(), out_of_range};
  return number;
}

std::int32_t Int32(od::value& value, const Place& place) {
  return static_cast<std::int32_t>(Integer(value, place, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max(),
                                           "number out of the 32-bit range"));
}

// A number beyond the range of a double fails here as a JSON fault.
double Number(od::value& value, const Place& place) {
  return Get(value.get_double(), value, od::json_type::number, place, "a number");
}

od::object ObjectOf(od::value& value, const Place& place) {
  return Get(value.get_object(), value, od::json_type::object, place, "an object");
}

od::array ArrayOf(od::value& value, const Place& place) {
  return Get(value.get_array(), value, od::json_type::array, place, "an array");
}

// The top-level fields that say what the file is. Each throws FormatError
// when the value is not what this program reads.
void ReadFormat(od::value& value) {
  if (TypeOf(value) != od::json_type::string || Take(value.get_string()) != kTsqFormatMarker) {
    throw FormatError{
        "format", "expected \"" + std::string(kTsqFormatMarker) + "\": this is not a .tsq file"};
  }
}

void ReadVersion(od::value& value) {
  const std::string_view token = Trimmed(value.raw_json_token());
  if (TypeOf(value) != od::json_type::number || HasFractionOrExponent(token)) {
    Expected(Place(Place(), "version"), "an integer", value);
  }
  std::int64_t version = 0;
  if (value.get_int64().get(version) != simdjson::SUCCESS || version != kTsqVersion) {
    throw FormatError{"version", "unsupported version " + std::string(token) +
                                     " (this program reads version " + std::to_string(kTsqVersion) +
                                     ")"};
  }
}

model::Kind ReadKind(od::value& value) {
  const std::string_view kind = String(value, Place(Place(), "kind"));
  if (kind == "drawing") return model::Kind::kDrawing;
  if (kind == "symbol") return model::Kind::kSymbol;
  throw FormatError{"kind",
                    "expected \"drawing\" or \"symbol\", found \"" + std::string(kind) + "\""};
}

// Whether a key as the file spells it (`raw`, just past its opening quote)
// is `name`, which holds no quote or backslash. Bytes are read only while
// they match, so never past the key's closing quote. A key spelled with
// escapes does not match here and is unescaped to be compared again.
inline bool RawKeyIs(const char* raw, std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (raw[i] != name[i]) return false;
  }
  return raw[name.size()] == '"';
}

// The key of `field`: the one of `names` it is when spelled without
// escapes, otherwise the key unescaped.
template <std::size_t N>
std::string_view KeyOf(od::field& field, const std::array<std::string_view, N>& names) {
  const char* spelled = field.key().raw();
  for (std::string_view name : names) {
    if (RawKeyIs(spelled, name)) return name;
  }
  return Take(field.unescaped_key());
}

static_assert(kMaxTsqCoordinate == 1e15, "the message below names the bound");
constexpr char kCoordinateOutOfRange[] =
    "number out of range: coordinates and sizes lie between -1e15 and 1e15";

constexpr char kValueForms[] =
    "null or an object with one of \"bool\", \"int32\", \"double\", \"text\"";

host::Variant ReadValue(od::value& value, const Place& place) {
  const od::json_type type = TypeOf(value);
  if (type == od::json_type::null) {
    Take(value.is_null());
    return std::monostate{};
  }
  if (type != od::json_type::object) Expected(place, kValueForms, value);
  od::object object = Take(value.get_object());
  std::optional<host::Variant> result;
  for (auto item : object) {
    od::field field = Take(std::move(item));
    if (result) Expected(place.Text(), kValueForms, "an object");
    static constexpr std::array<std::string_view, 4> kTags = {"text", "int32", "bool", "double"};
    const std::string_view tag = KeyOf(field, kTags);
    const Place inner(place, tag);
    od::value& content = field.value();
    if (tag == "bool") {
      result = Boolean(content, inner);
    } else if (tag == "int32") {
      result = Int32(content, inner);
    } else if (tag == "double") {
      if (TypeOf(content) == od::json_type::string) {
        const std::string_view text = Take(content.get_string());
        if (text == "NaN") {
          result = std::numeric_limits<double>::quiet_NaN();
        } else if (text == "Infinity") {
          result = std::numeric_limits<double>::infinity();
        } else if (text == "-Infinity") {
          result = -std::numeric_limits<double>::infinity();
        } else {
          throw FormatError{inner.Text(),
                            "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\""};
        }
      } else {
        result = Number(content, inner);
      }
    } else if (tag == "text") {
      result = std::string(String(content, inner));
    } else {
      throw FormatError{inner.Text(), "unknown value type (expected bool, int32, double or text)"};
    }
  }
  if (!result) Expected(place.Text(), kValueForms, "an object");
  return std::move(*result);
}

// The object ids read so far: open addressing in one table of 8-byte
// slots, each the id's hash and its number among the ids read, which names
// the id in a list of the ids in the model (which stay put with their
// objects). A probe reads an id only when the hashes agree, and growing
// never reads the ids again: the ids lie scattered over the model, the
// slots do not. The table comes zeroed from the system, so a million ids
// cost no million allocations and no pass to clear it.
class IdSet {
 public:
  explicit IdSet(std::size_t expected) {
    std::size_t capacity = 64;
    while (capacity < 2 * expected) capacity *= 2;
    slots_ = SlotTable(capacity);
    ids_.reserve(expected);
  }
  // The hash Insert takes for `id`. It also starts fetching the slot
  // where the id would go, which lies anywhere in a large table: the
  // reader asks for it as soon as it has the id and inserts the id once the
  // rest of the object is read, by which time the slot is at hand.
  std::uint32_t Announce(std::string_view id) const {
    // Widened first: where size_t has 32 bits, shifting it by 32 is undefined.
    const std::uint64_t full = std::hash<std::string_view>{}(id);
    const auto hash = static_cast<std::uint32_t>(full ^ (full >> 32));
    Prefetch(&slots_[hash & (slots_.size() - 1)]);
    return hash;
  }
  // Adds `id` (not empty, and staying where it is while the set lives),
  // whose hash Announce gave; false when it is there already.
  bool Insert(const std::string& id, std::uint32_t hash) {
    if (2 * (ids_.size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number == 0) {
        ids_.push_back(&id);
        slot = Slot{hash, static_cast<std::uint32_t>(ids_.size())};
        return true;
      }
      if (slot.hash == hash && *ids_[slot.number - 1] == id) return false;
    }
  }

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t number;  // 1 for the first id read; 0: the slot is free
  };

  // Slots zeroed by the system, which gives the pages when first touched.
  class SlotTable {
   public:
    SlotTable() = default;
    // Ids land anywhere in it: its pages are given at once, not one
    // fault at a time in no order.
    explicit SlotTable(std::size_t count)
        : slots_(static_cast<Slot*>(model::TakeArenaBlock(count * sizeof(Slot)))), size_(count) {
      PreparePages(slots_, count * sizeof(Slot));
    }
    SlotTable(SlotTable&& other) noexcept
        : slots_(std::exchange(other.slots_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    SlotTable& operator=(SlotTable&& other) noexcept {
      std::swap(slots_, other.slots_);
      std::swap(size_, other.size_);
      return *this;
    }
    ~SlotTable() {
      if (slots_ != nullptr) model::GiveBackArenaBlock(slots_, size_ * sizeof(Slot));
    }
    std::size_t size() const { return size_; }
    Slot& operator[](std::size_t index) const { return slots_[index]; }

   private:
    Slot* slots_ = nullptr;
    std::size_t size_ = 0;
  };

  void Grow() {
    SlotTable larger(2 * slots_.size());
    const std::size_t mask = larger.size() - 1;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const Slot& slot = slots_[i];
      if (slot.number == 0) continue;
      std::size_t at = slot.hash & mask;
      while (larger[at].number != 0) at = (at + 1) & mask;
      larger[at] = slot;
    }
    slots_ = std::move(larger);
  }

  static void Prefetch(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
  }

  SlotTable slots_;
  std::vector<const std::string*> ids_;  // in the order read
};

// Whether a member's name is `name`; the first byte tells most names apart
// without a call to compare the rest.
inline bool SameName(std::string_view name, std::string_view key) {
  return name.size() == key.size() && !key.empty() && name[0] == key[0] && name == key;
}

// The members of one JSON object of the file, each of the names in `known`
// at most once: `read` receives each member's index in `known`, its value
// and its place. Returns the members read, bit i standing for known[i].
template <std::size_t N, class Read>
unsigned ReadFields(od::object object, const Place& place,
                    const std::array<std::string_view, N>& known, Read&& read) {
  unsigned seen = 0;
  for (auto item : object) {
    od::field field = Take(std::move(item));
    const char* raw = field.key().raw();
    std::size_t index = 0;
    while (index < N && !RawKeyIs(raw, known[index])) ++index;
    if (index == N) {
      const std::string_view key = Take(field.unescaped_key());
      index = 0;
      while (index < N && !SameName(known[index], key)) ++index;
      if (index == N) throw FormatError{place.Member(key), "unknown field"};
    }
    if ((seen & (1u << index)) != 0) {
      throw FormatError{place.Member(known[index]), "duplicate field"};
    }
    seen |= 1u << index;
    read(index, field.value(), Place(place, known[index]));
  }
  return seen;
}

// Refuses the first of the required members (bit i of `required` for
// known[i]) that `seen` lacks.
template <std::size_t N>
void Require(unsigned seen, unsigned required, const Place& place,
             const std::array<std::string_view, N>& known) {
  for (std::size_t i = 0; i < N; ++i) {
    if ((required & ~seen & (1u << i)) != 0) {
      throw FormatError{place.Member(known[i]), "missing required field"};
    }
  }
}

constexpr unsigned Bits(std::initializer_list<unsigned> indexes) {
  unsigned bits = 0;
  for (unsigned index : indexes) bits |= 1u << index;
  return bits;
}

constexpr std::array<std::string_view, 5> kTopFields = {"format", "version", "kind", "active_sheet",
                                                        "sheets"};
enum TopField : unsigned { kFormat, kVersion, kKind, kActive, kSheets };

// Reads the file's objects straight into the model, in the order of the
// file. Objects of a sheet are checked against its layers as they come; a
// sheet that lists its objects before its layers has them checked after.
class Reader {
 public:
  // About what an object with a link or two takes in a saved file: a guess
  // at the number of ids, which only sizes the id set at first.
  static constexpr std::size_t kBytesPerObject = 320;

  // The fewest bytes an object takes in a file, about: the objects still to
  // come are at most the bytes left by this, a bound their list is made
  // with. Room that is not used is not touched.
  static constexpr std::size_t kFewestBytesPerObject = 100;
  // How often the reader tells how far it has come, in objects.
  static constexpr std::size_t kObjectsPerProgress = 4096;

  // `text` is the file's text, for a guess at its objects; `progress`, if
  // any, hears how far the read has come.
  Reader(std::string_view text, TsqReadProgress* progress)
      : text_(text),
        text_size_(text.size()),
        ids_(text.size() / kBytesPerObject),
        progress_(progress) {}

  model::Drawing Read(od::document& document) {
    const od::json_type type = Take(document.type());
    if (type != od::json_type::object) {
      Expected("(top level)", "an object", Describe(type, Take(document.raw_json_token())));
    }
    const Place root;
    model::Drawing drawing;
    arena_ = &drawing.Memory();
    // The model takes less than the file's text; memory asked for and not
    // used is never touched.
    arena_->Expect(text_size_);
    std::int64_t active = 0;
    const unsigned seen = ReadFields(
        Take(document.get_object()), root, kTopFields,
        [&](std::size_t field, od::value& value, const Place& place) {
          switch (field) {
            case kFormat:
              return ReadFormat(value);
            case kVersion:
              return ReadVersion(value);
            case kKind:
              drawing.kind = ReadKind(value);
              return;
            case kActive:
              active = Integer(value, place, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max(), "number out of range");
              return;
            default: {
              std::size_t index = 0;
              for (auto element : ArrayOf(value, place)) {
                od::value sheet = Take(std::move(element));
                drawing.sheets.push_back(model::MakeItem<model::SheetModel>(arena_, arena_));
                ReadSheet(sheet, Place(place, index++), *drawing.sheets.back());
              }
            }
          }
        });
    if ((seen & Bits({kFormat})) == 0) {
      throw FormatError{"format", "missing: this is not a .tsq file"};
    }
    Require(seen, Bits({kVersion, kKind, kSheets}), root, kTopFields);
    if (drawing.sheets.empty()) throw FormatError{"sheets", "a drawing needs at least one sheet"};
    if (active < 0 || static_cast<std::uint64_t>(active) >= drawing.sheets.size()) {
      throw FormatError{"active_sheet", "no sheet has index " + std::to_string(active)};
    }
    drawing.active_sheet = static_cast<std::size_t>(active);
    // Nothing may follow the document.
    const char* rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS) {
      throw JsonFault{simdjson::TRAILING_CONTENT};
    }
    return drawing;
  }

 private:
  void ReadSheet(od::value& value, const Place& place, model::SheetModel& sheet) {
    static constexpr std::array<std::string_view, 4> kFields = {"name", "background", "layers",
                                                                "objects"};
    enum : unsigned { kName, kBackground, kLayers, kObjects };
    bool layers_read = false;
    std::size_t unchecked_objects = 0;  // read before the layers were
    const unsigned seen =
        ReadFields(ObjectOf(value, place), place, kFields,
                   [&](std::size_t field, od::value& member, const Place& at) {
                     std::size_t index = 0;
                     switch (field) {
                       case kName:
                         sheet.name = String(member, at);
                         return;
                       case kBackground:
                         sheet.background = Boolean(member, at);
                         return;
                       case kLayers:
                         for (auto element : ArrayOf(member, at)) {
                           od::value layer = Take(std::move(element));
                           ReadLayer(layer, Place(at, index++), sheet);
                         }
                         layers_read = true;
                         return;
                       default: {
                         last_layer_ = nullptr;
                         // Room for as many objects as the bytes left hold,
                         // about, instead of doubling up from nothing.
                         const std::size_t left =
                             text_.data() + text_size_ - member.raw_json_token().data();
                         od::array objects = ArrayOf(member, at);
                         sheet.objects.reserve(sheet.objects.size() + left / kFewestBytesPerObject);
                         for (auto element : objects) {
                           od::value object = Take(std::move(element));
                           if (progress_ != nullptr && index % kObjectsPerProgress == 0) {
                             progress_->Passed(object.raw_json_token().data());
                           }
                           ReadObject(object, Place(at, index++), sheet, layers_read);
                         }
                         if (!layers_read) unchecked_objects = index;
                         // Room not used is not touched, but a sheet of few
                         // objects in a large file gives it back, so that
                         // many sheets do not hold the file's worth each.
                         if (sheet.objects.capacity() > 4 * sheet.objects.size() + 64) {
                           sheet.objects.shrink_to_fit();
                         }
                       }
                     }
                   });
    Require(seen, Bits({kName, kLayers, kObjects}), place, kFields);
    for (std::size_t i = 0; i < unchecked_objects; ++i) {
      CheckLayer(sheet, *sheet.objects[i], Place(Place(place, "objects"), i));
    }
  }

  static void ReadLayer(od::value& value, const Place& place, model::SheetModel& sheet) {
    static constexpr std::array<std::string_view, 2> kFields = {"name", "displayed"};
    enum : unsigned { kName, kDisplayed };
    auto layer = model::MakeItem<model::LayerModel>(sheet.layers.GetArena());
    const unsigned seen = ReadFields(ObjectOf(value, place), place, kFields,
                                     [&](std::size_t field, od::value& member, const Place& at) {
                                       if (field == kName) {
                                         layer->name = String(member, at);
                                       } else {
                                         layer->displayed = Boolean(member, at);
                                       }
                                     });
    Require(seen, Bits({kName}), place, kFields);
    if (sheet.layers.Append(layer) == nullptr) {
      throw FormatError{place.Member("name"), "duplicate layer name \"" + layer->name + "\""};
    }
  }

  // The layer of `object`, which its sheet must have.
  static const model::LayerModel* CheckLayer(const model::SheetModel& sheet,
                                             const model::ObjectModel& object, const Place& place) {
    const model::LayerModel* layer = sheet.layers.Find(object.layer);
    if (layer == nullptr) {
      throw FormatError{place.Member("layer"), "the sheet has no layer \"" + object.layer + "\""};
    }
    return layer;
  }

  void ReadObject(od::value& value, const Place& place, model::SheetModel& sheet,
                  bool layers_known) {
    static constexpr std::array<std::string_view, 6> kFields = {"id",    "shape", "geometry",
                                                                "layer", "text",  "attribute_sets"};
    enum : unsigned { kId, kShape, kGeometry, kLayer, kText, kSets };
    od::object fields = ObjectOf(value, place);
    model::ObjectModel& object =
        *sheet.objects.emplace_back(model::MakeItem<model::ObjectModel>(arena_, arena_));
    bool shape_read = false;
    bool geometry_read = false;
    std::optional<std::uint32_t> id_hash;  // the id read, not yet in the set of ids
    const auto read = [&](std::size_t field, od::value& member, const Place& at) {
      std::size_t index = 0;
      switch (field) {
        case kId:
          object.id = String(member, at);
          if (object.id.empty()) throw FormatError{at.Text(), "an id must not be empty"};
          id_hash = ids_.Announce(object.id);
          return;
        case kShape: {
          const std::string_view name = String(member, at);
          const std::optional<model::Shape> shape = model::ShapeFromName(name);
          if (!shape) {
            throw FormatError{at.Text(), "unknown shape \"" + std::string(name) +
                                             "\" (expected rect, ellipse, line, polygon or text)"};
          }
          object.shape = *shape;
          shape_read = true;
          if (geometry_read) CheckGeometry(object, place);
          return;
        }
        case kGeometry:
          object.geometry.reserve(4);
          for (auto element : ArrayOf(member, at)) {
            od::value number = Take(std::move(element));
            const Place place_of_number(at, index++);
            const double coordinate = Number(number, place_of_number);
            if (!(std::fabs(coordinate) <= kMaxTsqCoordinate)) {
              throw FormatError{place_of_number.Text(), kCoordinateOutOfRange};
            }
            object.geometry.push_back(coordinate);
          }
          geometry_read = true;
          if (shape_read) CheckGeometry(object, place);
          return;
        case kLayer:
          object.layer = String(member, at);
          // Objects mostly follow others on their layer: a name just
          // found needs no second lookup.
          if (layers_known && (last_layer_ == nullptr || object.layer != last_layer_->name)) {
            last_layer_ = CheckLayer(sheet, object, place);
          }
          return;
        case kText:
          object.text = String(member, at);
          return;
        default:
          for (auto element : ArrayOf(member, at)) {
            od::value set_value = Take(std::move(element));
            const Place set_place(at, index++);
            auto set = ReadAttributeSet(set_value, set_place);
            if (object.attribute_sets.Append(set) == nullptr) {
              throw FormatError{set_place.Member("name"),
                                "duplicate attribute set name \"" + set->name + "\""};
            }
          }
      }
    };
    unsigned seen = 0;
    try {
      seen = ReadFields(fields, place, kFields, read);
    } catch (const FormatError&) {
      // A duplicate id comes before any fault after it in the object.
      if (id_hash) AddId(object, *id_hash, place);
      throw;
    }
    if (id_hash) AddId(object, *id_hash, place);
    Require(seen, Bits({kId, kShape, kGeometry, kLayer}), place, kFields);
  }

  void AddId(const model::ObjectModel& object, std::uint32_t hash, const Place& place) {
    if (!ids_.Insert(object.id, hash)) {
      throw FormatError{place.Member("id"), "duplicate object id \"" + object.id + "\""};
    }
  }

  static void CheckGeometry(const model::ObjectModel& object, const Place& place) {
    std::string problem;
    if (!model::GeometryIsValid(object.shape, object.geometry, problem)) {
      throw FormatError{place.Member("geometry"), problem};
    }
  }

  model::Owned<model::AttributeSetModel> ReadAttributeSet(od::value& value, const Place& place) {
    static constexpr std::array<std::string_view, 2> kFields = {"name", "attributes"};
    enum : unsigned { kName, kAttributes };
    auto set = model::MakeItem<model::AttributeSetModel>(arena_, arena_);
    const unsigned seen =
        ReadFields(ObjectOf(value, place), place, kFields,
                   [&](std::size_t field, od::value& member, const Place& at) {
                     if (field == kName) {
                       set->name = String(member, at);
                       return;
                     }
                     std::size_t index = 0;
                     for (auto element : ArrayOf(member, at)) {
                       od::value attribute_value = Take(std::move(element));
                       const Place attribute_place(at, index++);
                       auto attribute = ReadAttribute(attribute_value, attribute_place);
                       if (set->attributes.Append(attribute) == nullptr) {
                         throw FormatError{attribute_place.Member("name"),
                                           "duplicate attribute name \"" + attribute->name +
                                               "\" in set \"" + set->name + "\""};
                       }
                     }
                   });
    Require(seen, Bits({kName, kAttributes}), place, kFields);
    return set;
  }

  model::Owned<model::AttributeModel> ReadAttribute(od::value& value, const Place& place) {
    static constexpr std::array<std::string_view, 3> kFields = {"name", "type", "value"};
    enum : unsigned { kName, kType, kValue };
    auto attribute = model::MakeItem<model::AttributeModel>(arena_);
    const unsigned seen = ReadFields(ObjectOf(value, place), place, kFields,
                                     [&](std::size_t field, od::value& member, const Place& at) {
                                       if (field == kName) {
                                         attribute->name = String(member, at);
                                       } else if (field == kType) {
                                         attribute->type = Int32(member, at);
                                       } else {
                                         attribute->value = ReadValue(member, at);
                                       }
                                     });
    Require(seen, Bits({kName, kType, kValue}), place, kFields);
    return attribute;
  }

  std::string_view text_;
  std::size_t text_size_;
  model::Arena* arena_ = nullptr;  // the drawing's
  IdSet ids_;
  TsqReadProgress* progress_;
  const model::LayerModel* last_layer_ = nullptr;  // of the sheet being read
};

od::document Iterate(od::parser& parser, std::string_view text) {
  return Take(parser.iterate(simdjson::padded_string_view(
      text.data(), text.size(), text.size() + simdjson::SIMDJSON_PADDING)));
}

// What a failed read reports when the file is valid JSON: a file of another
// kind or version is named as such, and the top level's own faults come
// before those inside the sheets, whatever the order of the fields.
std::optional<FormatError> TopLevelFault(std::string_view text) {
  try {
    od::parser parser;
    od::document document = Iterate(parser, text);
    const od::json_type type = Take(document.type());
    if (type != od::json_type::object) {
      return FormatError{"(top level)", "expected an object, found " +
                                            Describe(type, Take(document.raw_json_token()))};
    }
    // The faults found, in the order they are reported.
    enum Slot { kFormatFault, kVersionFault, kFieldsFault, kKindFault, kSheetsFault, kSlots };
    std::optional<FormatError> faults[kSlots];
    const Place root;
    unsigned seen = 0;
    for (auto item : Take(document.get_object())) {
      od::field field = Take(std::move(item));
      const std::string_view key = Take(field.unescaped_key());
      od::value& value = field.value();
      std::size_t index = 0;
      while (index < kTopFields.size() && kTopFields[index] != key) ++index;
      const bool known = index < kTopFields.size();
      const bool again = known && (seen & (1u << index)) != 0;
      if (!known || again) {
        if (!faults[kFieldsFault]) {
          faults[kFieldsFault] =
              FormatError{root.Member(key), known ? "duplicate field" : "unknown field"};
        }
        continue;  // a repeated field's first value counts
      }
      seen |= 1u << index;
      const Slot slot = index == kFormat    ? kFormatFault
                        : index == kVersion ? kVersionFault
                        : index == kKind    ? kKindFault
                                            : kSheetsFault;
      try {
        if (index == kFormat) ReadFormat(value);
        if (index == kVersion) ReadVersion(value);
        if (index == kKind) ReadKind(value);
        if (index == kSheets) {
          od::array sheets = ArrayOf(value, Place(root, "sheets"));
          if (Take(sheets.count_elements()) == 0) {
            throw FormatError{"sheets", "a drawing needs at least one sheet"};
          }
        }
      } catch (const FormatError& fault) {
        faults[slot] = fault;
      }
    }
    if ((seen & Bits({kFormat})) == 0) {
      faults[kFormatFault] = FormatError{"format", "missing: this is not a .tsq file"};
    }
    const std::pair<TopField, Slot> required[] = {
        {kVersion, kVersionFault}, {kKind, kKindFault}, {kSheets, kSheetsFault}};
    for (const auto& [field, slot] : required) {
      if ((seen & Bits({field})) == 0) {
        faults[slot] = FormatError{std::string(kTopFields[field]), "missing required field"};
      }
    }
    for (const auto& fault : faults) {
      if (fault) return fault;
    }
  } catch (const JsonFault&) {
    // The text is valid JSON here; a parser fault leaves the first finding.
  }
  return std::nullopt;
}

[[noreturn]] void Refuse(const std::string& file_name, const std::string& problem) {
  throw host::Error(kErrInvalidFileFormat, kSource, file_name + ": " + problem);
}

model::Drawing Parse(std::string_view text, const std::string& file_name,
                     TsqReadProgress* progress) {
  // A byte-order mark is allowed before the document; places still count
  // the bytes of the file.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::size_t skipped = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const std::string_view body = text.substr(skipped);
  std::optional<FormatError> fault;
  simdjson::error_code json_fault = simdjson::SUCCESS;
  try {
    od::parser parser;
    od::document document = Iterate(parser, body);
    return Reader(body, progress).Read(document);
  } catch (const FormatError& error) {
    fault = error;
  } catch (const JsonFault& error) {
    json_fault = error.code;
  }
  if (json_fault == simdjson::MEMALLOC) throw std::bad_alloc();
  // The fault's place is found in the whole text.
  if (progress != nullptr) progress->NeedAll();
  if (const std::optional<JsonSyntaxError> syntax = FindJsonSyntaxError(body)) {
    const std::size_t byte = syntax->byte + skipped;
    Refuse(file_name, "byte " + std::to_string(byte) + " (" + LineAndColumn(text, byte) +
                          "): not valid JSON: " + syntax->problem);
  }
  if (json_fault != simdjson::SUCCESS) {
    Refuse(file_name, "not valid JSON: " + std::string(simdjson::error_message(json_fault)));
  }
  if (std::optional<FormatError> top = TopLevelFault(body)) fault = std::move(top);
  Refuse(file_name, fault->place + ": " + fault->problem);
}

}  // namespace

host::Error OutOfMemoryReading(const std::string& file_name) {
  return host::Error(host::kErrOutOfMemory, kSource,
                     "Out of memory: " + file_name + " needs more memory than is free to read");
}

model::Drawing ParsePaddedTsq(std::string_view text, const std::string& file_name,
                              TsqReadProgress* progress) {
  try {
    return Parse(text, file_name, progress);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryReading(file_name);
  }
}

model::Drawing ParseTsq(std::string_view text, const std::string& file_name) {
  std::unique_ptr<char[]> padded;
  try {
    padded.reset(new char[text.size() + kTsqReadPadding]);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryReading(file_name);
  }
  std::copy(text.begin(), text.end(), padded.get());
  std::fill_n(padded.get() + text.size(), kTsqReadPadding, '\0');
  return ParsePaddedTsq(std::string_view(padded.get(), text.size()), file_name);
}

}  // namespace substitute
