// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/table_layout.h"

#include <algorithm>
#include <numeric>

#include "links/text.h"

namespace tsqlinks {

namespace {

// Lays out titled rows as aligned columns, or as one block of title and value lines per row when
// the width is too small. ShapeOfTable makes every width decision from the titles and the widest
// cells, and TableHead and TableRow then only apply that shape, so the same shape and titles must
// be passed to both. LayOutTable runs the whole sequence: measure all cells, choose the shape,
// write the head, write the rows. Widths are counted in terminal columns, not bytes, and nothing
// is kept between calls.
constexpr std::size_t kGap = 2;                    // blanks between two columns
constexpr std::string_view kCut = "\xE2\x80\xA6";  // "…", one column
constexpr std::size_t kLeastRoom = 5;

// Both ends of a range are included, so a single code is written as a pair of equal values.
bool InRanges(char32_t code, std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
  for (const auto& [first, last] : ranges) {
    if (code >= first && code <= last) return true;
  }
  return false;
}

// For example, U+0301 gives 0, U+4E2D gives 2 and U+0041 gives 1. The two lists share no code, so
// the order of the tests does not matter.
std::size_t CharacterWidth(char32_t code) {
  if (InRanges(code, {{0x0300, 0x036F},
                      {0x1AB0, 0x1AFF},
                      {0x1DC0, 0x1DFF},
                      {0x200B, 0x200F},
                      {0x202A, 0x202E},
                      {0x2060, 0x2064},
                      {0x20D0, 0x20FF},
                      {0xFE00, 0xFE0F},
                      {0xFE20, 0xFE2F},
                      {0xFEFF, 0xFEFF}})) {
    return 0;
  }
  if (InRanges(code, {{0x1100, 0x115F},
                      {0x2E80, 0x303E},
                      {0x3041, 0x33FF},
                      {0x3400, 0x4DBF},
                      {0x4E00, 0x9FFF},
                      {0xA000, 0xA4CF},
                      {0xAC00, 0xD7A3},
                      {0xF900, 0xFAFF},
                      {0xFE30, 0xFE4F},
                      {0xFF00, 0xFF60},
                      {0xFFE0, 0xFFE6},
                      {0x1F300, 0x1F64F},
                      {0x1F900, 0x1F9FF},
                      {0x20000, 0x2FFFD},
                      {0x30000, 0x3FFFD}})) {
    return 2;
  }
  return 1;
}

// The characters of `text` as (byte offset, size, columns).
struct Piece {
  // The byte offsets let CutMiddle cut between characters, never inside one.
  std::size_t at, size, columns;
};
// An invalid sequence counts as one column, as in DisplayWidth; the two must agree or cut cells
// would no longer line up. The loop ends only because each character moves the offset forward.
std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const links::Utf8Character character = links::Utf8CharacterAt(text, at);
    pieces.push_back({at, character.size, character.valid ? CharacterWidth(character.code) : 1});
    at += character.size;
  }
  return pieces;
}

std::string Padded(const std::string& text, std::size_t width) {
  // The min keeps the unsigned subtraction from wrapping when the text is wider than the column.
  return text + std::string(width - std::min(width, DisplayWidth(text)), ' ');
}

std::string WithoutTrailingBlanks(std::string text) {
  // For a text of blanks alone the search gives npos, and npos + 1 is 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Needs a width for every cell; a row with fewer cells just ends early.
std::string Columns(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += std::string(kGap, ' ');
    line += Padded(CutMiddle(cells[i], widths[i]), widths[i]);
  }
  return WithoutTrailingBlanks(std::move(line)) + '\n';
}

// Widths 10, 20 and 5 give 35 + 2 * 2 = 39. The empty case is told apart because size() - 1 would
// wrap.
std::size_t LineWidth(const std::vector<std::size_t>& widths) {
  return std::accumulate(widths.begin(), widths.end(), std::size_t{0}) +
         kGap * (widths.empty() ? 0 : widths.size() - 1);
}

std::string Block(const std::vector<std::string>& titles, const std::vector<std::string>& cells,
                  std::size_t label, std::size_t room) {
  std::string text;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    text +=
        WithoutTrailingBlanks(Padded(titles[i], label + kGap) + CutMiddle(cells[i], room)) + '\n';
  }
  return text;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {  // the usual case, told at once
      ++columns;
      ++at;
      continue;
    }
    const links::Utf8Character character = links::Utf8CharacterAt(text, at);
    columns += character.valid ? CharacterWidth(character.code) : 1;
    at += character.size;
  }
  return columns;
}

std::string CutMiddle(std::string_view text, std::size_t width) {
  // No character takes more columns than bytes.
  if (text.size() <= width) return std::string(text);
  const std::vector<Piece> pieces = Pieces(text);
  std::size_t total = 0;
  for (const Piece& piece : pieces) total += piece.columns;
  if (total <= width) return std::string(text);
  // Must come before the halves are worked out, where width - 1 would wrap.
  if (width == 0) return "";
  // The start gets the odd column; a wide character that would overrun
  // its half is left out.
  const std::size_t tail_room = (width - 1) / 2;
  // Width 10 gives 4 columns to the tail, 5 to the head and 1 to the mark. Together the halves
  // hold fewer columns than the text has, so they cannot overlap.
  const std::size_t head_room = width - 1 - tail_room;
  std::size_t head_end = 0, used = 0;
  for (const Piece& piece : pieces) {
    // A combining mark takes no columns, so it still passes once the head is full and stays with
    // its letter.
    if (used + piece.columns > head_room) break;
    used += piece.columns;
    head_end = piece.at + piece.size;
  }
  std::size_t tail_start = text.size();
  used = 0;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    if (used + piece->columns > tail_room) break;
    used += piece->columns;
    tail_start = piece->at;
  }
  return std::string(text.substr(0, head_end)) + std::string(kCut) +
         std::string(text.substr(tail_start));
}

TableShape ShapeOfTable(const std::vector<std::string>& titles,
                        const std::vector<std::size_t>& widest, std::size_t width) {
  std::vector<std::size_t> natural;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    natural.push_back(std::max(DisplayWidth(titles[i]), i < widest.size() ? widest[i] : 0));
  }
  TableShape shape;
  shape.widths = natural;
  // Width 0 means no limit.
  if (width == 0 || LineWidth(natural) <= width) return shape;
  std::vector<std::size_t> least;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    // With a title of 4 columns, a natural width of 30 may shrink to 12, while one of 8 stays 8.
    least.push_back(std::min(natural[i], std::max(DisplayWidth(titles[i]), kNarrowest)));
  }
  if (LineWidth(least) > width) {
    shape.blocks = true;
    for (const std::string& title : titles)
      shape.label = std::max(shape.label, DisplayWidth(title));
    // What is left beside the titles (a few columns at the least).
    shape.room = width > shape.label + kGap + kLeastRoom ? width - shape.label - kGap : kLeastRoom;
    return shape;
  }
  // The widest columns narrowed to one cap, the largest that fits; the
  // columns left over go to the capped columns, one each, from the left.
  auto capped = [&](std::size_t cap) {
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < natural.size(); ++i) {
      result.push_back(std::max(least[i], std::min(natural[i], cap)));
    }
    return result;
  };
  // The cap `low` always fits: cap 0 gives the least widths, found to fit above.
  std::size_t low = 0, high = *std::max_element(natural.begin(), natural.end());
  while (low < high) {
    // Rounded up so that `low` advances when `high` is just one above it; rounded down, the loop
    // would never end.
    const std::size_t cap = (low + high + 1) / 2;
    if (LineWidth(capped(cap)) <= width) {
      low = cap;
    } else {
      high = cap - 1;
    }
  }
  shape.widths = capped(low);
  // Natural widths 10, 40 and 50 in 81 columns get cap 33: 76 plus 4 for gaps is 80, and the one
  // spare column makes the second 34. One pass is enough, since a spare column for every capped
  // one would have allowed a larger cap.
  std::size_t spare = width - LineWidth(shape.widths);
  for (std::size_t i = 0; i < shape.widths.size() && spare > 0; ++i) {
    if (shape.widths[i] < natural[i]) {
      ++shape.widths[i];
      --spare;
    }
  }
  return shape;
}

std::string TableHead(const TableShape& shape, const std::vector<std::string>& titles) {
  // Blocks need no head because each one repeats the titles.
  return shape.blocks ? std::string() : Columns(titles, shape.widths);
}

std::string TableRow(const TableShape& shape, const std::vector<std::string>& titles,
                     const std::vector<std::string>& cells, std::size_t index) {
  if (!shape.blocks) return Columns(cells, shape.widths);
  // The blank line goes before every block but the first, so the table does not end with one.
  return (index > 0 ? "\n" : "") + Block(titles, cells, shape.label, shape.room);
}

std::string LayOutTable(const std::vector<std::string>& titles,
                        const std::vector<std::vector<std::string>>& rows, std::size_t width) {
  // Every row is measured before any is written, since one late wide cell can change all the
  // widths.
  std::vector<std::size_t> widest(titles.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size() && i < widest.size(); ++i) {
      widest[i] = std::max(widest[i], DisplayWidth(row[i]));
    }
  }
  const TableShape shape = ShapeOfTable(titles, widest, width);
  std::string text = TableHead(shape, titles);
  for (std::size_t r = 0; r < rows.size(); ++r) text += TableRow(shape, titles, rows[r], r);
  return text;
}

}  // namespace tsqlinks
