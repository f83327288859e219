// SPDX-License-Identifier: Apache-2.0
#include "floors/plain_reader.h"

#include <simdjson.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "floors/number_text.h"

namespace floors {

namespace {

namespace od = simdjson::ondemand;

// Reads a file with simdjson's On Demand parser in two ways: WalkFile visits the values
// recursively and only sums up what it met, while ReadDrawing fills a Drawing. For the second,
// Reader goes down from the document to sheets, objects, sets and attributes, each level appending
// to the drawing's arrays and noting where its run starts and how long it is. Take unwraps the
// simdjson results on that path and turns an error into a std::runtime_error that begins with the
// file's path. The parser moves forward through the text, so a value is read when it is met, not
// later.
template <class T>
T Take(simdjson::simdjson_result<T> result, const std::string& path) {
  T value;
  if (const auto error = std::move(result).get(value)) {
    throw std::runtime_error(path + ": " + simdjson::error_message(error));
  }
  return value;
}

// Counts one for the value itself and adds something that depends on its content, so the keys,
// strings and numbers must be decoded to get the sum. {"a": true} gives 4: one for the object, one
// for the key's length and two for the true value. The value_unsafe calls pass over error codes,
// hence the need for well-formed JSON.
std::size_t Visit(od::value value) {
  std::size_t seen = 1;
  switch (value.type().value_unsafe()) {
    // The object and the array are held in locals: a range taken from the
    // temporary result would outlive it.
    case od::json_type::object: {
      od::object object = value.get_object().value_unsafe();
      for (auto field : object) {
        seen += field.unescaped_key().value_unsafe().size();
        seen += Visit(field.value().value_unsafe());
      }
      break;
    }
    case od::json_type::array: {
      od::array array = value.get_array().value_unsafe();
      for (auto element : array) seen += Visit(element.value_unsafe());
      break;
    }
    case od::json_type::string:
      seen += value.get_string().value_unsafe().size();
      break;
    case od::json_type::number:
      seen += value.get_double().value_unsafe() > 0 ? 1 : 0;
      break;
    case od::json_type::boolean:
      seen += value.get_bool().value_unsafe() ? 1 : 0;
      break;
    case od::json_type::null:
      seen += value.is_null().value_unsafe() ? 1 : 0;
      break;
  }
  return seen;
}

// Fills a plain drawing from the document; `path` names the file in errors.
class Reader {
 public:
  Reader(Drawing& drawing, const std::string& path) : drawing_(drawing), path_(path) {}

  // Acts on each key as it comes, so the members may stand in any order here, and an absent one
  // leaves its field at the default.
  void Document(od::object root) {
    for (auto field : root) {
      const std::string_view key = Take(field.unescaped_key(), path_);
      od::value value = Take(field.value(), path_);
      if (key == "kind") {
        drawing_.symbol = Take(value.get_string(), path_) == "symbol";
      } else if (key == "active_sheet") {
        drawing_.active_sheet = Take(value.get_uint64(), path_);
      } else if (key == "sheets") {
        for (auto sheet : Take(value.get_array(), path_)) {
          SheetOf(Take(Take(std::move(sheet), path_).get_object(), path_));
        }
      }
    }
  }

 private:
  void SheetOf(od::object object) {
    Sheet& sheet = drawing_.sheets.emplace_back();
    // The sheet's run starts where the object array ends now. After a first sheet of 3 objects the
    // second starts at 3, and with 5 objects read by its end its count is 2.
    sheet.first_object = static_cast<std::uint32_t>(drawing_.objects.size());
    for (auto field : object) {
      const std::string_view key = Take(field.unescaped_key(), path_);
      od::value value = Take(field.value(), path_);
      if (key == "name") {
        sheet.name = Take(value.get_string(), path_);
      } else if (key == "background") {
        sheet.background = Take(value.get_bool(), path_);
      } else if (key == "layers") {
        for (auto entry : Take(value.get_array(), path_)) {
          Layer& layer = sheet.layers.emplace_back();
          for (auto member : Take(Take(std::move(entry), path_).get_object(), path_)) {
            const std::string_view name = Take(member.unescaped_key(), path_);
            od::value item = Take(member.value(), path_);
            if (name == "name") {
              layer.name = Take(item.get_string(), path_);
            } else if (name == "displayed") {
              layer.displayed = Take(item.get_bool(), path_);
            }
          }
        }
      } else if (key == "objects") {
        for (auto entry : Take(value.get_array(), path_)) {
          ObjectOf(sheet, Take(Take(std::move(entry), path_).get_object(), path_));
        }
      }
    }
    // Sheets are read whole one after the other, so their objects are one run.
    Sheet& read = drawing_.sheets.back();
    read.object_count = static_cast<std::uint32_t>(drawing_.objects.size()) - read.first_object;
  }

  // Objects, ids and texts grow by one entry each, so one position serves all three arrays. The
  // references taken here stay valid through the method because nothing it calls adds another
  // object.
  void ObjectOf(const Sheet& sheet, od::object object) {
    const auto index = static_cast<std::uint32_t>(drawing_.objects.size());
    Object& plain = drawing_.objects.emplace_back();
    std::string& id = drawing_.ids.emplace_back();
    std::string& text = drawing_.texts.emplace_back();
    for (auto field : object) {
      const std::string_view key = Take(field.unescaped_key(), path_);
      od::value value = Take(field.value(), path_);
      if (key == "id") {
        id = Take(value.get_string(), path_);
      } else if (key == "shape") {
        const std::string_view shape = Take(value.get_string(), path_);
        // A shape name that matches none of these reads as kRect.
        plain.shape = shape == "ellipse"   ? Shape::kEllipse
                      : shape == "line"    ? Shape::kLine
                      : shape == "polygon" ? Shape::kPolygon
                      : shape == "text"    ? Shape::kText
                                           : Shape::kRect;
      } else if (key == "geometry") {
        plain.first_number = static_cast<std::uint32_t>(drawing_.numbers.size());
        for (auto element : Take(value.get_array(), path_)) {
          od::value number = Take(std::move(element), path_);
          const std::string_view spelling = Spelling(number);
          const double read = Take(number.get_double(), path_);
          if (!IsNumberText(spelling, read)) {
            // The number is not in the array yet, so the array's size is the position it is about
            // to take, and the writer looks the spelling up by that position. A spelling of 1.50
            // is kept, since NumberText writes 1.5.
            drawing_.spelled.emplace(static_cast<std::uint32_t>(drawing_.numbers.size()), spelling);
          }
          drawing_.numbers.push_back(read);
        }
        plain.number_count =
            static_cast<std::uint32_t>(drawing_.numbers.size()) - plain.first_number;
      } else if (key == "layer") {
        // A sheet's layers come before its objects in the files; a layer
        // the sheet does not list (or not yet) is kept by its name.
        const std::string_view layer = Take(value.get_string(), path_);
        plain.layer = kUnlistedLayer;
        // The loop runs to the end, so of two layers with the same name the later one is taken.
        for (std::size_t at = 0; at < sheet.layers.size(); ++at) {
          if (sheet.layers[at].name == layer) plain.layer = static_cast<std::uint32_t>(at);
        }
        // Keyed by the object's position, which is how LayerOf finds the name again.
        if (plain.layer == kUnlistedLayer) drawing_.unlisted_layers[index] = layer;
      } else if (key == "text") {
        text = Take(value.get_string(), path_);
      } else if (key == "attribute_sets") {
        for (auto entry : Take(value.get_array(), path_)) {
          SetOf(plain, Take(Take(std::move(entry), path_).get_object(), path_));
        }
      }
    }
  }

  void SetOf(Object& object, od::object entry) {
    // The name comes first in the files, but a reader may not rely on it:
    // the set is made first and named when its name is read.
    const std::int32_t index = AddSet(drawing_, object, kNoName);
    for (auto field : entry) {
      const std::string_view key = Take(field.unescaped_key(), path_);
      od::value value = Take(field.value(), path_);
      if (key == "name") {
        drawing_.sets[index].name = SetName(drawing_, Take(value.get_string(), path_));
      } else if (key == "attributes") {
        // AttributeOf appends one attribute a call and nothing else grows the array meanwhile, so
        // the set's attributes lie side by side. With 10 attributes already there and 2 read,
        // first is 10 and count is 2.
        drawing_.sets[index].first = static_cast<std::uint32_t>(drawing_.attributes.size());
        for (auto attribute : Take(value.get_array(), path_)) {
          AttributeOf(Take(Take(std::move(attribute), path_).get_object(), path_));
        }
        drawing_.sets[index].count =
            static_cast<std::uint32_t>(drawing_.attributes.size()) - drawing_.sets[index].first;
      }
    }
  }

  void AttributeOf(od::object entry) {
    Attribute& attribute = drawing_.attributes.emplace_back();
    for (auto field : entry) {
      const std::string_view key = Take(field.unescaped_key(), path_);
      od::value value = Take(field.value(), path_);
      if (key == "name") {
        attribute.name = Take(value.get_string(), path_);
      } else if (key == "type") {
        attribute.type = static_cast<std::int32_t>(Take(value.get_int64(), path_));
      } else if (key == "value") {
        ValueOf(attribute, value);
      }
    }
  }

  // A value is either null or an object whose key tells its kind, as in {"int32": 5}. Null, or an
  // object with no known key, leaves the attribute at kNull; with several known keys the last one
  // decides the kind.
  void ValueOf(Attribute& attribute, od::value value) {
    if (Take(value.is_null(), path_)) return;
    for (auto field : Take(value.get_object(), path_)) {
      const std::string_view tag = Take(field.unescaped_key(), path_);
      od::value held = Take(field.value(), path_);
      if (tag == "text") {
        attribute.kind = ValueKind::kText;
        attribute.text = Take(held.get_string(), path_);
      } else if (tag == "bool") {
        attribute.kind = ValueKind::kBool;
        attribute.flag = Take(held.get_bool(), path_);
      } else if (tag == "int32") {
        attribute.kind = ValueKind::kInt32;
        attribute.whole = static_cast<std::int32_t>(Take(held.get_int64(), path_));
      } else if (tag == "double") {
        attribute.kind = ValueKind::kDouble;
        // JSON has no number literal for NaN or the infinities, so a string stands for them; a
        // word other than the two compared here reads as negative infinity.
        if (Take(held.type(), path_) == od::json_type::string) {
          const std::string_view word = Take(held.get_string(), path_);
          attribute.number = word == "NaN"        ? std::numeric_limits<double>::quiet_NaN()
                             : word == "Infinity" ? std::numeric_limits<double>::infinity()
                                                  : -std::numeric_limits<double>::infinity();
        } else {
          const std::string_view spelling = Spelling(held);
          attribute.number = Take(held.get_double(), path_);
          // The text stays empty when the spelling is NumberText's own, and the writer takes an
          // empty text as the sign to format the number itself.
          if (!IsNumberText(spelling, attribute.number)) attribute.text = spelling;
        }
      }
    }
  }

  // The number's text as the file has it, without the blanks after it.
  std::string_view Spelling(od::value& number) {
    // The raw token can include the blanks that follow the number, and with them IsNumberText
    // would find a difference where there is none: "2.0" and a line break must be cut to "2.0"
    // first.
    std::string_view text = number.raw_json_token();
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == '\t')) {
      text.remove_suffix(1);
    }
    return text;
  }

  Drawing& drawing_;
  const std::string& path_;
};

}  // namespace

std::size_t WalkFile(const std::string& path) {
  simdjson::padded_string text;
  od::parser parser;
  od::document document;
  od::value root;
  // An error code of zero means success, so || goes on to the next step only after the one before
  // it worked.
  if (simdjson::padded_string::load(path).get(text) || parser.iterate(text).get(document) ||
      document.get_value().get(root)) {
    throw std::runtime_error(path + ": simdjson refused the file");
  }
  return Visit(root);
}

Drawing ReadDrawing(const std::string& path) {
  // The document reads from the text and the parser, so both are declared before it and live until
  // the drawing is filled. The drawing holds its own copies of the strings and does not depend on
  // them afterwards.
  const simdjson::padded_string text = Take(simdjson::padded_string::load(path), path);
  od::parser parser;
  od::document document = Take(parser.iterate(text), path);
  Drawing drawing;
  Reader(drawing, path).Document(Take(document.get_object(), path));
  return drawing;
}

}  // namespace floors
