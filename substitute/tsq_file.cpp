#include "substitute/tsq_file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <unordered_set>

#include "host/error.h"

namespace substitute {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kSource[] = "Substitute host";

// A place in the file that does not hold what the format asks for.
struct FormatError {
  std::string place;
  std::string problem;
};

std::string Member(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string Element(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a Boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number with a fraction or exponent";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unexpected value";
  }
}

[[noreturn]] void Expected(const std::string& place, std::string_view what, const Json& found) {
  throw FormatError{place, "expected " + std::string(what) + ", found " + Describe(found)};
}

// One JSON object of the file, read field by field. Unknown fields are
// refused, so a misspelt optional field is not silently ignored.
class Fields {
 public:
  Fields(const Json& value, std::string place, std::initializer_list<std::string_view> known)
      : value_(value), place_(std::move(place)) {
    if (!value_.is_object()) Expected(place_.empty() ? "(top level)" : place_, "an object", value_);
    for (const auto& item : value_.items()) {
      bool is_known = false;
      for (std::string_view name : known) is_known = is_known || item.key() == name;
      if (!is_known) throw FormatError{Member(place_, item.key()), "unknown field"};
    }
  }

  const std::string& Place() const { return place_; }
  std::string PlaceOf(std::string_view key) const { return Member(place_, key); }

  // The field's value, or none when it is absent.
  const Json* Optional(std::string_view key) const {
    auto found = value_.find(key);
    return found == value_.end() ? nullptr : &*found;
  }
  const Json& Required(std::string_view key) const {
    const Json* field = Optional(key);
    if (field == nullptr) {
      throw FormatError{PlaceOf(key), "missing required field"};
    }
    return *field;
  }

  std::string String(std::string_view key) const {
    const Json& field = Required(key);
    if (!field.is_string()) Expected(PlaceOf(key), "a string", field);
    return field.get<std::string>();
  }
  bool Boolean(std::string_view key, bool absent) const {
    const Json* field = Optional(key);
    if (field == nullptr) return absent;
    if (!field->is_boolean()) Expected(PlaceOf(key), "a Boolean", *field);
    return field->get<bool>();
  }
  std::int64_t Integer(const Json& field, std::string_view key) const {
    if (!field.is_number_integer()) Expected(PlaceOf(key), "an integer", field);
    if (field.is_number_unsigned() &&
        field.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw FormatError{PlaceOf(key), "number out of range"};
    }
    return field.get<std::int64_t>();
  }
  std::int32_t Int32(std::string_view key) const {
    const std::int64_t value = Integer(Required(key), key);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      throw FormatError{PlaceOf(key), "number out of the 32-bit range"};
    }
    return static_cast<std::int32_t>(value);
  }
  const Json& Array(std::string_view key) const {
    const Json& field = Required(key);
    if (!field.is_array()) Expected(PlaceOf(key), "an array", field);
    return field;
  }

 private:
  const Json& value_;
  std::string place_;
};

double Number(const Json& value, const std::string& place) {
  if (!value.is_number()) Expected(place, "a number", value);
  const double number = value.get<double>();
  if (!std::isfinite(number)) throw FormatError{place, "number out of range"};
  return number;
}

host::Variant ReadValue(const Json& value, const std::string& place) {
  if (value.is_null()) return std::monostate{};
  if (!value.is_object() || value.size() != 1) {
    Expected(place, "null or an object with one of \"bool\", \"int32\", \"double\", \"text\"",
             value);
  }
  // The iterator, not items(): the proxy items() returns is a temporary.
  const auto entry = value.begin();
  const std::string& tag = entry.key();
  const Json& content = entry.value();
  const std::string inner = Member(place, tag);
  if (tag == "bool") {
    if (!content.is_boolean()) Expected(inner, "a Boolean", content);
    return content.get<bool>();
  }
  if (tag == "int32") {
    if (!content.is_number_integer()) Expected(inner, "an integer", content);
    if (content.is_number_unsigned()
            ? content.get<std::uint64_t>() >
                  static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
            : (content.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
               content.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
      throw FormatError{inner, "number out of the 32-bit range"};
    }
    return static_cast<std::int32_t>(content.get<std::int64_t>());
  }
  if (tag == "double") {
    if (content.is_string()) {
      const std::string text = content.get<std::string>();
      if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
      if (text == "Infinity") return std::numeric_limits<double>::infinity();
      if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
      throw FormatError{inner, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\""};
    }
    return Number(content, inner);
  }
  if (tag == "text") {
    if (!content.is_string()) Expected(inner, "a string", content);
    return content.get<std::string>();
  }
  throw FormatError{inner, "unknown value type (expected bool, int32, double or text)"};
}

std::unique_ptr<model::AttributeSetModel> ReadAttributeSet(const Json& value,
                                                           const std::string& place) {
  const Fields fields(value, place, {"name", "attributes"});
  auto set = std::make_unique<model::AttributeSetModel>();
  set->name = fields.String("name");
  const Json& attributes = fields.Array("attributes");
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const Fields attribute_fields(attributes[i], Element(fields.PlaceOf("attributes"), i),
                                  {"name", "type", "value"});
    auto attribute = std::make_unique<model::AttributeModel>();
    attribute->name = attribute_fields.String("name");
    attribute->type = attribute_fields.Int32("type");
    attribute->value =
        ReadValue(attribute_fields.Required("value"), attribute_fields.PlaceOf("value"));
    if (set->attributes.Append(attribute) == nullptr) {
      throw FormatError{
          attribute_fields.PlaceOf("name"),
          "duplicate attribute name \"" + attribute->name + "\" in set \"" + set->name + "\""};
    }
  }
  return set;
}

std::unique_ptr<model::ObjectModel> ReadObject(const Json& value, const std::string& place,
                                               const model::SheetModel& sheet,
                                               std::unordered_set<std::string>& ids) {
  const Fields fields(value, place, {"id", "shape", "geometry", "layer", "text", "attribute_sets"});
  auto object = std::make_unique<model::ObjectModel>();
  object->id = fields.String("id");
  if (object->id.empty()) throw FormatError{fields.PlaceOf("id"), "an id must not be empty"};
  if (!ids.insert(object->id).second) {
    throw FormatError{fields.PlaceOf("id"), "duplicate object id \"" + object->id + "\""};
  }
  const std::string shape = fields.String("shape");
  const auto parsed_shape = model::ShapeFromName(shape);
  if (!parsed_shape) {
    throw FormatError{
        fields.PlaceOf("shape"),
        "unknown shape \"" + shape + "\" (expected rect, ellipse, line, polygon or text)"};
  }
  object->shape = *parsed_shape;
  const Json& geometry = fields.Array("geometry");
  object->geometry.reserve(geometry.size());
  for (std::size_t i = 0; i < geometry.size(); ++i) {
    object->geometry.push_back(Number(geometry[i], Element(fields.PlaceOf("geometry"), i)));
  }
  std::string problem;
  if (!model::GeometryIsValid(object->shape, object->geometry, problem)) {
    throw FormatError{fields.PlaceOf("geometry"), problem};
  }
  object->layer = fields.String("layer");
  if (sheet.layers.Find(object->layer) == nullptr) {
    throw FormatError{fields.PlaceOf("layer"), "the sheet has no layer \"" + object->layer + "\""};
  }
  if (const Json* text = fields.Optional("text")) {
    if (!text->is_string()) Expected(fields.PlaceOf("text"), "a string", *text);
    object->text = text->get<std::string>();
  }
  if (fields.Optional("attribute_sets") != nullptr) {
    const Json& sets = fields.Array("attribute_sets");
    for (std::size_t i = 0; i < sets.size(); ++i) {
      const std::string set_place = Element(fields.PlaceOf("attribute_sets"), i);
      auto set = ReadAttributeSet(sets[i], set_place);
      if (object->attribute_sets.Append(set) == nullptr) {
        throw FormatError{Member(set_place, "name"),
                          "duplicate attribute set name \"" + set->name + "\""};
      }
    }
  }
  return object;
}

std::unique_ptr<model::SheetModel> ReadSheet(const Json& value, const std::string& place,
                                             std::unordered_set<std::string>& ids) {
  const Fields fields(value, place, {"name", "background", "layers", "objects"});
  auto sheet = std::make_unique<model::SheetModel>();
  sheet->name = fields.String("name");
  sheet->background = fields.Boolean("background", false);
  const Json& layers = fields.Array("layers");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Fields layer_fields(layers[i], Element(fields.PlaceOf("layers"), i),
                              {"name", "displayed"});
    auto layer = std::make_unique<model::LayerModel>();
    layer->name = layer_fields.String("name");
    layer->displayed = layer_fields.Boolean("displayed", true);
    if (sheet->layers.Append(layer) == nullptr) {
      throw FormatError{layer_fields.PlaceOf("name"),
                        "duplicate layer name \"" + layer->name + "\""};
    }
  }
  const Json& objects = fields.Array("objects");
  sheet->objects.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    sheet->objects.push_back(
        ReadObject(objects[i], Element(fields.PlaceOf("objects"), i), *sheet, ids));
  }
  return sheet;
}

model::Drawing ReadDrawing(const Json& root) {
  if (!root.is_object()) Expected("(top level)", "an object", root);
  // The marker and the version come first: a file of another kind or a
  // later version is named as such rather than by its first odd field.
  const auto format = root.find("format");
  if (format == root.end()) throw FormatError{"format", "missing: this is not a .tsq file"};
  if (!format->is_string() || format->get<std::string>() != kTsqFormatMarker) {
    throw FormatError{
        "format", "expected \"" + std::string(kTsqFormatMarker) + "\": this is not a .tsq file"};
  }
  const auto version = root.find("version");
  if (version == root.end()) throw FormatError{"version", "missing required field"};
  if (!version->is_number_integer()) Expected("version", "an integer", *version);
  if (version->get<std::int64_t>() != kTsqVersion) {
    throw FormatError{"version", "unsupported version " + version->dump() +
                                     " (this program reads version " + std::to_string(kTsqVersion) +
                                     ")"};
  }
  const Fields fields(root, "", {"format", "version", "kind", "active_sheet", "sheets"});
  model::Drawing drawing;
  const std::string kind = fields.String("kind");
  if (kind == "drawing") {
    drawing.kind = model::Kind::kDrawing;
  } else if (kind == "symbol") {
    drawing.kind = model::Kind::kSymbol;
  } else {
    throw FormatError{"kind", "expected \"drawing\" or \"symbol\", found \"" + kind + "\""};
  }
  const Json& sheets = fields.Array("sheets");
  if (sheets.empty()) throw FormatError{"sheets", "a drawing needs at least one sheet"};
  std::unordered_set<std::string> ids;
  drawing.sheets.reserve(sheets.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    drawing.sheets.push_back(ReadSheet(sheets[i], Element("sheets", i), ids));
  }
  if (const Json* active = fields.Optional("active_sheet")) {
    const std::int64_t index = fields.Integer(*active, "active_sheet");
    if (index < 0 || static_cast<std::uint64_t>(index) >= drawing.sheets.size()) {
      throw FormatError{"active_sheet", "no sheet has index " + std::to_string(index)};
    }
    drawing.active_sheet = static_cast<std::size_t>(index);
  }
  return drawing;
}

// "line L, column C" of a 1-based byte position.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its "[json.exception...] parse error at ...: "
// prefix: the position is given our way.
std::string SyntaxProblem(const std::string& what) {
  const auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// nlohmann's message without its "[json.exception.KIND.ID] " tag.
std::string WithoutExceptionTag(const std::string& what) {
  const auto tag_end = what.find("] ");
  return what.rfind("[json.exception.", 0) == 0 && tag_end != std::string::npos
             ? what.substr(tag_end + 2)
             : what;
}

Json ValueJson(const host::Variant& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, bool>) {
          return Json{{"bool", v}};
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return Json{{"int32", v}};
        } else if constexpr (std::is_same_v<T, double>) {
          if (std::isnan(v)) return Json{{"double", "NaN"}};
          if (std::isinf(v)) return Json{{"double", v > 0 ? "Infinity" : "-Infinity"}};
          return Json{{"double", v}};
        } else {
          return Json{{"text", v}};
        }
      },
      value);
}

Json ObjectJson(const model::ObjectModel& object) {
  Json result = Json::object();
  result["id"] = object.id;
  result["shape"] = std::string(model::ShapeName(object.shape));
  result["geometry"] = object.geometry;
  result["layer"] = object.layer;
  if (object.shape == model::Shape::kText || !object.text.empty()) result["text"] = object.text;
  Json sets = Json::array();
  for (const auto& set : object.attribute_sets.Items()) {
    Json attributes = Json::array();
    for (const auto& attribute : set->attributes.Items()) {
      Json entry = Json::object();
      entry["name"] = attribute->name;
      entry["type"] = attribute->type;
      entry["value"] = ValueJson(attribute->value);
      attributes.push_back(std::move(entry));
    }
    Json entry = Json::object();
    entry["name"] = set->name;
    entry["attributes"] = std::move(attributes);
    sets.push_back(std::move(entry));
  }
  result["attribute_sets"] = std::move(sets);
  return result;
}

}  // namespace

model::Drawing ParseTsq(std::string_view text, const std::string& file_name) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    throw host::Error(kErrInvalidFileFormat, kSource,
                      file_name + ": byte " + std::to_string(error.byte) + " (" +
                          LineAndColumn(text, error.byte) +
                          "): not valid JSON: " + SyntaxProblem(error.what()));
  } catch (const Json::exception& error) {
    // A number beyond the range of a double ("1e400") is refused by the
    // parser with an error of its own, which carries no position.
    throw host::Error(kErrInvalidFileFormat, kSource,
                      file_name + ": not valid JSON: " + WithoutExceptionTag(error.what()));
  }
  try {
    return ReadDrawing(root);
  } catch (const FormatError& error) {
    throw host::Error(kErrInvalidFileFormat, kSource,
                      file_name + ": " + error.place + ": " + error.problem);
  } catch (const Json::exception& error) {
    // The checks above leave nothing for nlohmann to refuse; this keeps a
    // missed case from escaping as a foreign exception.
    throw host::Error(kErrInvalidFileFormat, kSource, file_name + ": " + error.what());
  }
}

model::Drawing ReadTsqFile(const std::string& path) {
  std::error_code error;
  if (path.find('\0') != std::string::npos) {
    throw host::Error(host::kErrFileNotFound, kSource,
                      "File not found: the path holds a NUL character");
  }
  if (!std::filesystem::exists(path, error)) {
    throw host::Error(host::kErrFileNotFound, kSource, "File not found: " + path);
  }
  if (std::filesystem::is_directory(path, error)) {
    throw host::Error(kErrFileAccess, kSource, "cannot read " + path + ": it is a folder");
  }
  // A device or a pipe could be read forever (/dev/zero) or wait for ever
  // (a FIFO nobody writes to).
  if (!std::filesystem::is_regular_file(path, error)) {
    throw host::Error(kErrFileAccess, kSource, "cannot read " + path + ": it is not a file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw host::Error(kErrFileAccess, kSource, "cannot read " + path);
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) throw host::Error(kErrFileAccess, kSource, "cannot read " + path);
  return ParseTsq(contents.str(), path);
}

std::string FormatTsq(const model::Drawing& drawing, const std::string& file_name) {
  Json root = Json::object();
  root["format"] = std::string(kTsqFormatMarker);
  root["version"] = kTsqVersion;
  root["kind"] = drawing.kind == model::Kind::kSymbol ? "symbol" : "drawing";
  root["active_sheet"] = drawing.active_sheet;
  Json sheets = Json::array();
  for (const auto& sheet : drawing.sheets) {
    Json layers = Json::array();
    for (const auto& layer : sheet->layers.Items()) {
      Json entry = Json::object();
      entry["name"] = layer->name;
      entry["displayed"] = layer->displayed;
      layers.push_back(std::move(entry));
    }
    Json objects = Json::array();
    for (const auto& object : sheet->objects) objects.push_back(ObjectJson(*object));
    Json entry = Json::object();
    entry["name"] = sheet->name;
    entry["background"] = sheet->background;
    entry["layers"] = std::move(layers);
    entry["objects"] = std::move(objects);
    sheets.push_back(std::move(entry));
  }
  root["sheets"] = std::move(sheets);
  try {
    return root.dump(2) + "\n";
  } catch (const Json::type_error& error) {
    throw host::Error(kErrInvalidFileFormat, kSource,
                      "cannot save " + file_name + ": a text is not valid UTF-8 (" +
                          SyntaxProblem(error.what()) + ")");
  }
}

void WriteTsqFile(const model::Drawing& drawing, const std::string& path,
                  const AtomicWriteOptions& options) {
  WriteFileAtomically(path, FormatTsq(drawing, path), options);
}

}  // namespace substitute
