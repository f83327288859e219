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

// The fewest columns a narrowed column keeps.
inline constexpr std::size_t kNarrowest = 12;

}  // namespace tsqlinks
