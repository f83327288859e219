// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/drawing_result.h"

#include <cstdint>
#include <stdexcept>

namespace tsqlinks {

namespace {

// Numbers as eight bytes, least significant first; texts as their length
// and their bytes; lists as their length and their items.
class Writer {
 public:
  // Shifts the bytes out, so the result does not depend on the machine's own byte order: 258 is
  // written as 02 01 and six zero bytes. Reader::Number puts them together again the same way.
  void Number(std::uint64_t number) {
    for (int i = 0; i < 8; ++i) bytes_ += static_cast<char>((number >> (8 * i)) & 0xff);
  }
  void Flag(bool flag) { bytes_ += flag ? '\1' : '\0'; }
  void Text(std::string_view text) {
    Number(text.size());
    bytes_ += text;
  }
  void Texts(const std::vector<std::string>& texts) {
    Number(texts.size());
    for (const std::string& text : texts) Text(text);
  }
  // Hands the buffer over by moving it, so this comes last: what the writer holds afterwards is
  // unspecified.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Thrown when a value cannot be right. Decoded catches it and returns an empty optional, so it
// does not leave this file.
struct Malformed : std::runtime_error {
  Malformed() : std::runtime_error("malformed") {}
};

// Cuts values off the front of a view it does not own, so the bytes must outlive the reader. Each
// read checks what is left before taking it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Number() {
    if (bytes_.size() < 8) throw Malformed();
    std::uint64_t number = 0;
    for (int i = 0; i < 8; ++i) {
      // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
      // higher bits of the number.
      number |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[i])) << (8 * i);
    }
    bytes_.remove_prefix(8);
    return number;
  }
  bool Flag() {
    // A byte other than 0 or 1 is refused rather than taken as true.
    if (bytes_.empty() || static_cast<unsigned char>(bytes_[0]) > 1) throw Malformed();
    const bool flag = bytes_[0] == '\1';
    bytes_.remove_prefix(1);
    return flag;
  }
  std::string Text() {
    const std::uint64_t number = Number();
    // Compared while still 64 bits wide and before any copy, so an overlong length neither wraps
    // nor reads past the end.
    if (number > bytes_.size()) throw Malformed();
    const auto size = static_cast<std::size_t>(number);  // fits: no more than the bytes held
    std::string text(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return text;
  }
  // A count of items each taking at least `least` bytes.
  std::size_t Count(std::size_t least) {
    // Checks the count before the caller sizes a vector by it: with 40 bytes left and items of at
    // least 16, a count of 3 is refused. Dividing avoids the overflow that count * least could
    // have. `least` must not be zero.
    const std::uint64_t count = Number();
    if (count > bytes_.size() / least) throw Malformed();
    return static_cast<std::size_t>(count);
  }
  std::vector<std::string> Texts() {
    // An empty text still takes the eight bytes of its length.
    std::vector<std::string> texts(Count(8));
    for (std::string& text : texts) text = Text();
    return texts;
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

// The fields carry no tags, so their order here is the format: ReadRow must read the same fields
// in the same order, and a field added to one must be added to the other.
void Write(Writer& out, const report::LinkRow& row) {
  out.Number(static_cast<std::uint64_t>(row.row));
  out.Text(row.drawing);
  out.Text(row.sheet);
  out.Flag(row.background);
  out.Text(row.object);
  out.Number(row.position);
  out.Text(row.set);
  out.Text(row.name);
  out.Flag(row.is_default);
  out.Text(row.target);
  out.Number(static_cast<std::uint64_t>(row.kind));
  out.Text(row.followed);
  out.Text(row.resolved);
  out.Flag(row.has_entry);
  out.Text(row.entry_sheet);
  out.Texts(row.problems);
}

// Takes values from 0 up to `last`, which must be the highest enumerator in use. If one is added
// above it, the calls in ReadRow need the new last one, or rows that hold it are refused.
template <class E>
E Enumerated(Reader& in, E last) {
  const std::uint64_t value = in.Number();
  if (value > static_cast<std::uint64_t>(last)) throw Malformed();
  return static_cast<E>(value);
}

report::LinkRow ReadRow(Reader& in) {
  report::LinkRow row;
  row.row = Enumerated(in, report::RowKind::kUnreadable);
  row.drawing = in.Text();
  row.sheet = in.Text();
  row.background = in.Flag();
  row.object = in.Text();
  row.position = static_cast<std::size_t>(in.Number());
  row.set = in.Text();
  row.name = in.Text();
  row.is_default = in.Flag();
  row.target = in.Text();
  row.kind = Enumerated(in, report::LinkKind::kWeb);
  row.followed = in.Text();
  row.resolved = in.Text();
  row.has_entry = in.Flag();
  row.entry_sheet = in.Text();
  row.problems = in.Texts();
  return row;
}

// The list of members is the format, and ReadChange repeats it in the same order.
void Write(Writer& out, const report::RelinkChange& change) {
  for (const std::string* text :
       {&change.drawing, &change.sheet, &change.object, &change.set, &change.name_before,
        &change.name_after, &change.value_before, &change.value_after}) {
    out.Text(*text);
  }
}

report::RelinkChange ReadChange(Reader& in) {
  report::RelinkChange change;
  for (std::string* text :
       {&change.drawing, &change.sheet, &change.object, &change.set, &change.name_before,
        &change.name_after, &change.value_before, &change.value_after}) {
    *text = in.Text();
  }
  return change;
}

}  // namespace

// Decoded must mirror this order, which is not that of the struct: `unsaved` goes third here but
// is declared last.
std::string Encoded(const DrawingResult& result) {
  Writer out;
  out.Flag(result.opened);
  out.Flag(result.failed);
  out.Flag(result.unsaved);
  out.Texts(result.messages);
  out.Number(result.records.size());
  for (const FormattedRecord& record : result.records) {
    out.Text(record.text);
    out.Number(record.widths.size());
    for (const std::size_t width : record.widths) out.Number(width);
  }
  out.Flag(result.broken);
  out.Number(result.rows.size());
  for (const report::LinkRow& row : result.rows) Write(out, row);
  out.Number(result.changes.size());
  for (const report::RelinkChange& change : result.changes) Write(out, change);
  out.Texts(result.refusals);
  return out.Take();
}

std::optional<DrawingResult> Decoded(std::string_view bytes) {
  try {
    Reader in(bytes);
    DrawingResult result;
    result.opened = in.Flag();
    result.failed = in.Flag();
    result.unsaved = in.Flag();
    result.messages = in.Texts();
    // A record takes at least sixteen bytes: the length of its text and the count of its widths.
    result.records.resize(in.Count(16));
    for (FormattedRecord& record : result.records) {
      record.text = in.Text();
      record.widths.resize(in.Count(8));
      for (std::size_t& width : record.widths) width = static_cast<std::size_t>(in.Number());
    }
    result.broken = in.Flag();
    // Eight is a loose lower bound for a row, as for a change below. A count that passes here can
    // still fail in ReadRow once the bytes run out.
    result.rows.resize(in.Count(8));
    for (report::LinkRow& row : result.rows) row = ReadRow(in);
    result.changes.resize(in.Count(8));
    for (report::RelinkChange& change : result.changes) change = ReadChange(in);
    result.refusals = in.Texts();
    // Bytes left over mean that this was not one encoded result, even though all its fields could
    // be read.
    if (!in.AtEnd()) return std::nullopt;
    return result;
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

}  // namespace tsqlinks
