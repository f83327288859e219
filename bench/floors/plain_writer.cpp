// SPDX-License-Identifier: Apache-2.0
#include "floors/plain_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "floors/number_text.h"

namespace floors {

namespace {

// Writes a Drawing as indented JSON, with one traversal behind three outputs: pieces handed to a
// sink, a whole string, or a file replaced on disk. DrawingOut and ObjectOut follow the drawing's
// runs and set chains and name the members, while Out places commas, line breaks and indentation.
// Its calls must nest properly: each Begin needs its End, and each Member is followed by exactly
// one value. SaveDrawing feeds the pieces to a temporary file and renames it over the target at
// the end. The shape names stand in the order of the Shape enumerators, which index them.
constexpr std::string_view kShapes[] = {"rect", "ellipse", "line", "polygon", "text"};

// JSON laid out one member or element a line. `open_` holds, for each
// level, whether anything was written in it yet.
class Out {
 public:
  Out(const std::function<void(std::string_view)>* sink, std::size_t piece)
      : sink_(sink), piece_(piece) {
    // The room beyond `piece` is for text that runs past the limit, as the size is checked only
    // when a bracket closes.
    text_.reserve(sink ? piece + 4096 : 0);
  }

  void Begin(char bracket) {
    Item();
    text_ += bracket;
    // The flag must be cleared because an earlier bracket at the same depth may have left it true,
    // which would put a comma before the first item.
    levels_[++depth_] = false;
  }
  void End(char bracket) {
    // An empty container closes on the same line, as "[]"; otherwise the closing bracket goes on a
    // new line, indented like its parent's items.
    if (levels_[depth_]) NewLine(depth_ - 1);
    --depth_;
    text_ += bracket;
    if (sink_ != nullptr && text_.size() >= piece_) Hand();
  }
  // Sets keyed_ so that the next value stays on the key's line and adds no comma of its own. The
  // key is written without escaping, so it must hold no quote, backslash or control character.
  void Member(std::string_view key) {
    if (levels_[depth_]) text_ += ',';
    levels_[depth_] = true;
    NewLine(depth_);
    text_ += '"';
    text_ += key;
    text_ += "\": ";
    keyed_ = true;
  }
  void Quoted(std::string_view value) {
    Item();
    text_ += '"';
    std::size_t from = 0;
    for (std::size_t at = 0; at < value.size(); ++at) {
      // Unsigned, so that the bytes of UTF-8 sequences compare as 0x80 and up and pass unchanged
      // instead of looking like control characters.
      const auto byte = static_cast<unsigned char>(value[at]);
      if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
      // Copies the plain run before this byte in one go. For a"b the run "a" is copied at position
      // 1, the escaped quote follows, and "b" is copied after the loop.
      text_.append(value, from, at - from);
      from = at + 1;
      switch (byte) {
        case '"':
          text_ += "\\\"";
          break;
        case '\\':
          text_ += "\\\\";
          break;
        case '\b':
          text_ += "\\b";
          break;
        case '\f':
          text_ += "\\f";
          break;
        case '\n':
          text_ += "\\n";
          break;
        case '\r':
          text_ += "\\r";
          break;
        case '\t':
          text_ += "\\t";
          break;
        default: {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          text_ += escaped;
        }
      }
    }
    text_.append(value, from, value.size() - from);
    text_ += '"';
  }
  void Raw(std::string_view value) {
    Item();
    text_ += value;
  }
  template <class Whole>
  void Integer(Whole value) {
    char digits[24];
    Raw(std::string_view(digits,
                         std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
  }
  void Real(double value, const std::string* spelled) {
    if (spelled != nullptr) {
      Raw(*spelled);
      return;
    }
    char digits[kNumberTextSize];
    Raw(std::string_view(digits, NumberText(value, digits) - digits));
  }

  // Hands over what is left below the piece size; without this call the sink would miss the end of
  // the text.
  void Finish() {
    text_ += '\n';
    if (sink_ != nullptr) Hand();
  }
  std::string& Text() { return text_; }

 private:
  // A value in an array goes on a line of its own; one after a key does not.
  void Item() {
    if (keyed_) {
      keyed_ = false;
      return;
    }
    // The outermost value has nothing before it, so it gets no comma or line break.
    if (depth_ == 0) return;
    if (levels_[depth_]) text_ += ',';
    levels_[depth_] = true;
    NewLine(depth_);
  }
  void NewLine(std::size_t depth) {
    text_ += '\n';
    text_.append(2 * depth, ' ');
  }
  void Hand() {
    (*sink_)(text_);
    // The sink's view points into text_, so it is valid only during the call.
    text_.clear();
  }

  const std::function<void(std::string_view)>* sink_;
  std::size_t piece_;
  std::string text_;
  std::size_t depth_ = 0;
  // The deepest nesting written is 10 levels, from the root down to an attribute's value object,
  // which must stay below the array's 24.
  bool levels_[24] = {};
  bool keyed_ = false;
};

void Value(Out& out, const Attribute& attribute) {
  if (attribute.kind == ValueKind::kNull) {
    out.Raw("null");
    return;
  }
  out.Begin('{');
  switch (attribute.kind) {
    case ValueKind::kBool:
      out.Member("bool");
      out.Raw(attribute.flag ? "true" : "false");
      break;
    case ValueKind::kInt32:
      out.Member("int32");
      out.Integer(attribute.whole);
      break;
    case ValueKind::kDouble:
      out.Member("double");
      // NumberText takes finite numbers only, so these cases go out first, as the words that
      // ValueOf reads back.
      if (std::isnan(attribute.number)) {
        out.Quoted("NaN");
      } else if (std::isinf(attribute.number)) {
        out.Quoted(attribute.number > 0 ? "Infinity" : "-Infinity");
      } else {
        out.Real(attribute.number, attribute.text.empty() ? nullptr : &attribute.text);
      }
      break;
    default:
      out.Member("text");
      out.Quoted(attribute.text);
  }
  out.End('}');
}

void ObjectOut(Out& out, const Drawing& drawing, const Sheet& sheet, std::size_t index) {
  const Object& object = drawing.objects[index];
  out.Begin('{');
  out.Member("id");
  out.Quoted(drawing.ids[index]);
  out.Member("shape");
  out.Quoted(kShapes[static_cast<std::size_t>(object.shape)]);
  out.Member("geometry");
  out.Begin('[');
  for (std::uint32_t i = object.first_number; i < object.first_number + object.number_count; ++i) {
    const std::string* spelled = nullptr;
    // Most of the cost of a lookup for each number is avoided when the drawing has no kept
    // spellings.
    if (!drawing.spelled.empty()) {
      const auto found = drawing.spelled.find(i);
      if (found != drawing.spelled.end()) spelled = &found->second;
    }
    out.Real(drawing.numbers[i], spelled);
  }
  out.End(']');
  out.Member("layer");
  out.Quoted(LayerOf(drawing, sheet, object));
  // A text object has the member even when its text is empty; other shapes have it only when there
  // is something to write.
  if (object.shape == Shape::kText || !drawing.texts[index].empty()) {
    out.Member("text");
    out.Quoted(drawing.texts[index]);
  }
  out.Member("attribute_sets");
  out.Begin('[');
  // Follows the chain rather than the set array, so the sets keep their order and one taken out by
  // UnlinkSet is not written.
  for (std::int32_t at = object.first_set; at != kNone; at = drawing.sets[at].next) {
    const Set& set = drawing.sets[at];
    out.Begin('{');
    out.Member("name");
    out.Quoted(drawing.set_names[set.name]);
    out.Member("attributes");
    out.Begin('[');
    for (std::uint32_t i = 0; i < set.count; ++i) {
      const Attribute& attribute = drawing.attributes[set.first + i];
      out.Begin('{');
      out.Member("name");
      out.Quoted(attribute.name);
      out.Member("type");
      out.Integer(attribute.type);
      out.Member("value");
      Value(out, attribute);
      out.End('}');
    }
    out.End(']');
    out.End('}');
  }
  out.End(']');
  out.End('}');
}

void DrawingOut(Out& out, const Drawing& drawing) {
  out.Begin('{');
  out.Member("format");
  out.Quoted("tsq");
  out.Member("version");
  out.Integer(1);
  out.Member("kind");
  out.Quoted(drawing.symbol ? "symbol" : "drawing");
  out.Member("active_sheet");
  out.Integer(drawing.active_sheet);
  out.Member("sheets");
  out.Begin('[');
  for (const Sheet& sheet : drawing.sheets) {
    out.Begin('{');
    out.Member("name");
    out.Quoted(sheet.name);
    out.Member("background");
    out.Raw(sheet.background ? "true" : "false");
    // The layers must come before the objects, because the reader matches an object's layer name
    // against the layers it has read so far.
    out.Member("layers");
    out.Begin('[');
    for (const Layer& layer : sheet.layers) {
      out.Begin('{');
      out.Member("name");
      out.Quoted(layer.name);
      out.Member("displayed");
      out.Raw(layer.displayed ? "true" : "false");
      out.End('}');
    }
    out.End(']');
    out.Member("objects");
    out.Begin('[');
    for (std::uint32_t i = 0; i < sheet.object_count; ++i) {
      ObjectOut(out, drawing, sheet, sheet.first_object + i);
    }
    out.End(']');
    out.End('}');
  }
  out.End(']');
  out.End('}');
  out.Finish();
}

[[noreturn]] void Fail(const std::string& path, const char* what) {
  throw std::runtime_error(path + ": " + what + ": " + std::strerror(errno));
}

}  // namespace

void StreamDrawing(const Drawing& drawing, const std::function<void(std::string_view)>& sink,
                   std::size_t piece) {
  Out out(&sink, piece);
  DrawingOut(out, drawing);
}

std::string FormatDrawing(const Drawing& drawing) {
  // With no sink nothing is handed over or cleared, so the whole text gathers in Out and is moved
  // from there.
  Out out(nullptr, 0);
  DrawingOut(out, drawing);
  return std::move(out.Text());
}

void SaveDrawing(const Drawing& drawing, const std::string& path) {
  // Next to the target, so that the rename stays within one file system. Until it succeeds, `path`
  // keeps its old content.
  const std::string temporary = path + ".saving";
  const int file = ::open(temporary.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
  if (file < 0) Fail(temporary, "cannot create");
  StreamDrawing(drawing, [&](std::string_view bytes) {
    while (!bytes.empty()) {
      // A write may take fewer bytes than asked, so the loop goes on with the rest; one
      // interrupted by a signal is tried again.
      const ssize_t written = ::write(file, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        ::close(file);
        Fail(temporary, "cannot write");
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  });
  // The content must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (::fsync(file) != 0 || ::close(file) != 0) Fail(temporary, "cannot flush");
  if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail(path, "cannot replace");
  const std::size_t slash = path.rfind('/');
  // The slash is kept so that "/a.tsq" gives "/" and not an empty name; "a.tsq" gives ".".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  // Flushing the folder makes the rename itself last through a crash. The new file is already in
  // place, so a failure here is not reported.
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

}  // namespace floors
