// SPDX-License-Identifier: Apache-2.0
#pragma once
// The table of tsqlinks laid out for a terminal of a given width.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tsqlinks {

// The columns a terminal gives `text` (UTF-8 with its control characters
// escaped already): East Asian wide characters take two, combining marks
// and zero-width characters none, every other character one.
std::size_t DisplayWidth(std::string_view text);

// `text` cut to at most `width` columns by taking out its middle, marked
// with "…", so that both the start and the end of a path stay readable;
// `text` as it is when it fits.
std::string CutMiddle(std::string_view text, std::size_t width);

// The rows under `titles` as lines of aligned columns, two blanks apart,
// each line without trailing blanks. With `width` 0 every cell is whole.
// Otherwise every line fits in `width` columns: the widest columns are
// narrowed first, their long cells cut in the middle, no column below its
// title (or kNarrowest) unless its cells are narrower still; when even
// that does not fit, each row becomes a block of "TITLE  value" lines, the
// blocks a blank line apart.
std::string LayOutTable(const std::vector<std::string>& titles,
                        const std::vector<std::vector<std::string>>& rows, std::size_t width);

// How the rows of a table are laid out in a given width: found from the
// titles and the widest cell of each column alone, so that the rows can be
// written one at a time once every row has been seen.
struct TableShape {
  std::vector<std::size_t> widths;  // each column's, when the rows are lines
  bool blocks = false;              // each row a block of "TITLE  value" lines
  std::size_t label = 0;            // blocks: the titles' column
  std::size_t room = 0;             // blocks: the columns of a value
};

// The shape LayOutTable gives rows whose widest cells, column by column,
// are `widest` (DisplayWidth).
TableShape ShapeOfTable(const std::vector<std::string>& titles,
                        const std::vector<std::size_t>& widest, std::size_t width);

// The table's first line (its titles; nothing for blocks), and the text of
// its row `index` (0 for the first), as LayOutTable writes them.
std::string TableHead(const TableShape& shape, const std::vector<std::string>& titles);
std::string TableRow(const TableShape& shape, const std::vector<std::string>& titles,
                     const std::vector<std::string>& cells, std::size_t index);

// The fewest columns a narrowed column keeps.
inline constexpr std::size_t kNarrowest = 12;

}  // namespace tsqlinks
