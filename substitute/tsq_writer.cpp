// SPDX-License-Identifier: Apache-2.0
#include "substitute/tsq_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "host/error.h"
#include "substitute/tsq_file.h"
#include "substitute/utf8.h"

namespace substitute {

namespace {

// Serialises a drawing as indented JSON in a single forward pass. Write and its helpers walk
// sheets, layers, objects and attributes, and JsonStream turns each key, value and bracket into
// text while tracking depth, commas and line breaks. The text gathers in a string owned by the
// entry function: StreamTsq passes it to a sink in pieces, FormatTsq returns it whole. Callers
// must follow each Key with one value and match each Open with a Close, because the layout is
// derived from that order.
constexpr char kSource[] = "Substitute host";

// Writes JSON as the drawing files have it: two blanks of indent per level,
// every member and element on a line of its own, "{}" and "[]" when empty.
// Full chunks go to the sink as they fill.
class JsonStream {
 public:
  // Only references to the buffer and the file name are kept, so both must outlive the stream. A
  // null sink leaves the whole text in the buffer.
  JsonStream(std::string& out, const ByteSink* sink, std::size_t chunk, const std::string& file)
      : out_(out), sink_(sink), chunk_(chunk), file_(file) {}

  void Open(char bracket) {
    // The separator belongs to the enclosing level, so it must be written before the depth goes
    // up.
    BeforeValue();
    out_ += bracket;
    ++depth_;
    empty_[depth_] = true;
  }
  void Close(char bracket) {
    // A container that got no items closes on the same line, giving "[]". Otherwise the bracket
    // goes on a new line at the parent's indent.
    if (!empty_[depth_]) out_.append(LineBreak(depth_ - 1));
    --depth_;
    out_ += bracket;
    // The size is tested only when a container closes, so a piece can run past the chunk size by
    // whatever was written since the previous close. Depth 0 means the document is complete, and
    // the rest goes out regardless of size.
    if (depth_ == 0 || out_.size() >= chunk_) Flush();
  }
  // The line break, the quoted name and the colon go in with one append:
  // a file holds millions of members.
  void Key(std::string_view key) {
    if (key.size() > kLongestKey) throw std::logic_error("a member name longer than the format's");
    const std::string_view line = empty_[depth_] ? LineBreak(depth_) : CommaLineBreak(depth_);
    empty_[depth_] = false;
    char piece[2 + 2 * kMaxDepth + kLongestKey + 3];
    char* end = std::copy(line.begin(), line.end(), piece);
    *end++ = '"';
    end = std::copy(key.begin(), key.end(), end);  // the format's own names: nothing to escape
    *end++ = '"';
    *end++ = ':';
    *end++ = ' ';
    out_.append(piece, static_cast<std::size_t>(end - piece));
    // Tells the next value to stay on this line, with no comma or break of its own.
    after_key_ = true;
  }

  // Copies unescaped stretches with one append each. For the three characters a"b, the quote at
  // index 1 flushes "a", its escape is written, run becomes 2, and the final append adds "b".
  void String(std::string_view text) {
    BeforeValue();
    out_ += '"';
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size();) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte >= 0x80) {
        std::size_t bad = 0;
        const std::size_t length = Utf8SequenceLength(text, i, bad);
        if (length == 0) NotUtf8(static_cast<unsigned char>(text[bad]));
        i += length;
        continue;
      }
      if (byte >= 0x20 && byte != '"' && byte != '\\') {
        ++i;
        continue;
      }
      out_.append(text.data() + run, i - run);
      Escape(byte);
      run = ++i;
    }
    out_.append(text.data() + run, text.size() - run);
    out_ += '"';
  }
  template <class Integer>
  void Number(Integer value) {
    static_assert(std::is_integral_v<Integer>);
    BeforeValue();
    // The longest 64-bit integer takes 20 characters, sign included.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
  }
  // A finite double with the shortest digits that read back to it, laid out
  // as the files always had it ("2.0", "0.25", "1e+23", "-0.0").
  void Double(double value) {
    BeforeValue();
    char digits[64];
    char* end = digits;
    // Below this bound the cast to a 64-bit integer is exact. The sign is taken from the sign bit
    // because -0.0 does not compare below zero: it gives "-", then "0", then ".0".
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
      // A whole number below 10^15 is its integer digits and ".0" (the
      // common case of drawing coordinates), without the digit search.
      if (std::signbit(value)) *end++ = '-';
      end = std::to_chars(end, digits + sizeof digits, static_cast<std::uint64_t>(std::fabs(value)))
                .ptr;
      *end++ = '.';
      *end++ = '0';
    } else {
      // This function sits in the JSON library's internal namespace, so a library upgrade may
      // change it. It expects a finite value.
      end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    }
    out_.append(digits, end);
  }
  void Boolean(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
  }
  void Null() {
    BeforeValue();
    out_ += "null";
  }

  void Flush() {
    // Without a sink this does nothing, which is how FormatTsq ends up with the complete text.
    if (sink_ == nullptr || out_.empty()) return;
    (*sink_)(out_);
    out_.clear();
  }

 private:
  void NextItem() {
    out_.append(empty_[depth_] ? LineBreak(depth_) : CommaLineBreak(depth_));
    empty_[depth_] = false;
  }
  // Three cases: a value after a key continues its line, an array element starts a new line, and
  // the outermost value gets nothing before it.
  void BeforeValue() {
    if (after_key_) {
      after_key_ = false;
    } else if (depth_ > 0) {
      NextItem();
    }
  }
  // A new line indented for `depth`, with or without the comma before it.
  static std::string_view CommaLineBreak(std::size_t depth) {
    static constexpr char kBreaks[] = ",\n                                ";
    static_assert(sizeof kBreaks - 1 == 2 + 2 * kMaxDepth);
    // Depth 2 takes 6 characters: the comma, the newline and four blanks. LineBreak drops the
    // first one. The view points into static storage, so it stays valid after the return.
    return {kBreaks, 2 + 2 * depth};
  }
  static std::string_view LineBreak(std::size_t depth) { return CommaLineBreak(depth).substr(1); }

  void Escape(unsigned char byte) {
    switch (byte) {
      case '"':
        out_ += "\\\"";
        return;
      case '\\':
        out_ += "\\\\";
        return;
      case '\b':
        out_ += "\\b";
        return;
      case '\f':
        out_ += "\\f";
        return;
      case '\n':
        out_ += "\\n";
        return;
      case '\r':
        out_ += "\\r";
        return;
      case '\t':
        out_ += "\\t";
        return;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        out_ += "\\u00";
        out_ += kHex[byte >> 4];
        out_ += kHex[byte & 0xf];
      }
    }
  }

  [[noreturn]] void NotUtf8(unsigned char byte) const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    throw host::Error(kErrInvalidFileFormat, kSource,
                      "cannot save " + file_ + ": a text is not valid UTF-8 (0x" + kHex[byte >> 4] +
                          kHex[byte & 0xf] + ")");
  }

  // The deepest path is root, sheets, sheet, objects, object, attribute sets, set, attributes,
  // attribute, value. A new nested level in the format counts against this limit, which also sizes
  // empty_ and the blanks in CommaLineBreak.
  static constexpr std::size_t kMaxDepth = 16;    // the format nests 10 deep
  static constexpr std::size_t kLongestKey = 16;  // "attribute_sets" is the longest
  std::string& out_;
  const ByteSink* sink_;
  std::size_t chunk_;
  const std::string& file_;
  std::size_t depth_ = 0;
  bool empty_[kMaxDepth + 1] = {};
  bool after_key_ = false;
};

// An empty variant becomes null. Any other becomes an object with one member whose key names the
// type, so the int32 3 is {"int32": 3} and the double 3 is {"double": 3.0}.
void WriteValue(JsonStream& json, const host::Variant& value) {
  std::visit(
      [&json](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          json.Null();
          return;
        } else {
          json.Open('{');
          if constexpr (std::is_same_v<T, bool>) {
            json.Key("bool");
            json.Boolean(v);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            json.Key("int32");
            json.Number(v);
          } else if constexpr (std::is_same_v<T, double>) {
            json.Key("double");
            // JSON has no number for NaN or the infinities, so they are written as strings under
            // the same "double" key.
            if (std::isnan(v)) {
              json.String("NaN");
            } else if (std::isinf(v)) {
              json.String(v > 0 ? "Infinity" : "-Infinity");
            } else {
              json.Double(v);
            }
          } else {
            json.Key("text");
            json.String(v);
          }
          json.Close('}');
        }
      },
      value);
}

void WriteObject(JsonStream& json, const model::ObjectModel& object) {
  json.Open('{');
  json.Key("id");
  json.String(object.id);
  json.Key("shape");
  json.String(model::ShapeName(object.shape));
  json.Key("geometry");
  json.Open('[');
  for (double number : object.geometry) json.Double(number);
  json.Close(']');
  json.Key("layer");
  json.String(object.layer);
  // A text shape has this member even when its text is empty; other shapes have it only when there
  // is text.
  if (object.shape == model::Shape::kText || !object.text.empty()) {
    json.Key("text");
    json.String(object.text);
  }
  json.Key("attribute_sets");
  json.Open('[');
  for (const auto& set : object.attribute_sets.Items()) {
    json.Open('{');
    json.Key("name");
    json.String(set->name);
    json.Key("attributes");
    json.Open('[');
    for (const auto& attribute : set->attributes.Items()) {
      json.Open('{');
      json.Key("name");
      json.String(attribute->name);
      json.Key("type");
      json.Number(attribute->type);
      json.Key("value");
      WriteValue(json, attribute->value);
      json.Close('}');
    }
    json.Close(']');
    json.Close('}');
  }
  json.Close(']');
  json.Close('}');
}

void Write(const model::Drawing& drawing, JsonStream& json) {
  json.Open('{');
  json.Key("format");
  json.String(kTsqFormatMarker);
  json.Key("version");
  json.Number(kTsqVersion);
  json.Key("kind");
  json.String(drawing.kind == model::Kind::kSymbol ? "symbol" : "drawing");
  json.Key("active_sheet");
  json.Number(drawing.active_sheet);
  json.Key("sheets");
  json.Open('[');
  for (const auto& sheet : drawing.sheets) {
    json.Open('{');
    json.Key("name");
    json.String(sheet->name);
    json.Key("background");
    json.Boolean(sheet->background);
    json.Key("layers");
    json.Open('[');
    for (const auto& layer : sheet->layers.Items()) {
      json.Open('{');
      json.Key("name");
      json.String(layer->name);
      json.Key("displayed");
      json.Boolean(layer->displayed);
      json.Close('}');
    }
    json.Close(']');
    json.Key("objects");
    json.Open('[');
    for (const auto& object : sheet->objects) WriteObject(json, *object);
    json.Close(']');
    json.Close('}');
  }
  json.Close(']');
  json.Close('}');
}

}  // namespace

void StreamTsq(const model::Drawing& drawing, const std::string& file_name, const ByteSink& sink,
               std::size_t chunk_size) {
  std::string buffer;
  // The extra room is for what piles up past the chunk size before the next Close flushes.
  buffer.reserve(chunk_size + 4096);
  JsonStream json(buffer, &sink, chunk_size, file_name);
  Write(drawing, json);
  // Closing the root object has already flushed, so this newline needs the explicit Flush below
  // and reaches the sink as a last piece of one byte.
  buffer += '\n';
  json.Flush();
}

std::string FormatTsq(const model::Drawing& drawing, const std::string& file_name) {
  std::string text;
  JsonStream json(text, nullptr, std::string::npos, file_name);
  Write(drawing, json);
  text += '\n';
  return text;
}

}  // namespace substitute
