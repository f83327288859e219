// SPDX-License-Identifier: Apache-2.0
#include "substitute/hit_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "substitute/geometry.h"

namespace substitute {

namespace {

// An object spanning more cells than this is checked at every point
// instead of being listed in each cell.
constexpr std::size_t kMostCellsPerObject = 64;
// About one cell per object, at most this many in all.
constexpr double kMostCells = 4.0 * 1024 * 1024;

// The box in which `object` can be hit: its extents, widened for a line by
// the hit tolerance and for every shape by a margin far above the rounding
// of the hit tests, so that no point the object contains lies outside.
// None when the geometry has no finite extent.
bool HitBox(const model::ObjectModel& object, Bounds& box) {
  const Bounds e = Extents(object);
  box = {std::min(e.left, e.right), std::min(e.bottom, e.top), std::max(e.left, e.right),
         std::max(e.bottom, e.top)};
  double widen = object.shape == model::Shape::kLine ? kLineHitTolerance : 0.0;
  const double magnitude =
      std::max({std::abs(box.left), std::abs(box.right), std::abs(box.bottom), std::abs(box.top)});
  widen += 1e-9 * (1.0 + magnitude);
  box.left -= widen;
  box.bottom -= widen;
  box.right += widen;
  box.top += widen;
  return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) &&
         std::isfinite(box.top);
}

// The cell of a coordinate along one side of the grid. Rounding is
// monotonic, so a point inside a box falls in one of the box's cells.
std::size_t Step(double value, double origin, double scale, std::size_t cells) {
  const double step = std::floor((value - origin) * scale);
  if (!(step > 0.0)) return 0;
  const double last = static_cast<double>(cells - 1);
  return static_cast<std::size_t>(std::min(step, last));
}

}  // namespace

HitIndex::HitIndex(const model::SheetModel& sheet)
    : revision_(sheet.revision), count_(sheet.objects.size()) {
  // The objects are read again in each pass rather than their boxes kept:
  // they lie in order in their drawing's memory, and a million boxes would
  // be tens of megabytes of new memory to touch.
  bool any = false;
  for (std::size_t i = 0; i < count_; ++i) {
    Bounds box;
    if (!HitBox(*sheet.objects[i], box)) continue;
    if (!any) {
      left_ = box.left, bottom_ = box.bottom, right_ = box.right, top_ = box.top;
      any = true;
      continue;
    }
    left_ = std::min(left_, box.left);
    bottom_ = std::min(bottom_, box.bottom);
    right_ = std::max(right_, box.right);
    top_ = std::max(top_, box.top);
  }

  // About one cell per object, shaped like the extents.
  const double width = any ? right_ - left_ : 0.0;
  const double height = any ? top_ - bottom_ : 0.0;
  const double cells = std::clamp(static_cast<double>(count_), 1.0, kMostCells);
  double columns = 1.0, rows = 1.0;
  if (width > 0.0 && height > 0.0) {
    columns = std::clamp(std::round(std::sqrt(cells * width / height)), 1.0, cells);
    rows = std::clamp(std::round(cells / columns), 1.0, cells);
  } else if (width > 0.0) {
    columns = cells;
  } else if (height > 0.0) {
    rows = cells;
  }
  columns_ = static_cast<std::size_t>(columns);
  rows_ = static_cast<std::size_t>(rows);
  column_scale_ = width > 0.0 ? columns / width : 0.0;
  row_scale_ = height > 0.0 ? rows / height : 0.0;
  if (!std::isfinite(column_scale_)) column_scale_ = 0.0;  // extents too small to divide
  if (!std::isfinite(row_scale_)) row_scale_ = 0.0;

  // Two passes: count each cell's objects, then list them. A span of
  // cells fits in 32-bit numbers: the grid has at most kMostCells cells.
  struct Span {
    std::uint32_t c0, r0, c1, r1;
  };
  constexpr Span kEverywhere = {1, 1, 0, 0};  // empty: checked everywhere
  std::vector<Span> spans(count_);
  std::vector<std::uint32_t> counts(columns_ * rows_ + 1, 0);
  for (std::size_t i = 0; i < count_; ++i) {
    Bounds box;
    Span& s = spans[i];
    if (!HitBox(*sheet.objects[i], box)) {
      s = kEverywhere;
      everywhere_.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    s = {static_cast<std::uint32_t>(Step(box.left, left_, column_scale_, columns_)),
         static_cast<std::uint32_t>(Step(box.bottom, bottom_, row_scale_, rows_)),
         static_cast<std::uint32_t>(Step(box.right, left_, column_scale_, columns_)),
         static_cast<std::uint32_t>(Step(box.top, bottom_, row_scale_, rows_))};
    if (std::size_t{s.c1 - s.c0 + 1} * (s.r1 - s.r0 + 1) > kMostCellsPerObject) {
      s = kEverywhere;
      everywhere_.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    for (std::size_t r = s.r0; r <= s.r1; ++r) {
      for (std::size_t c = s.c0; c <= s.c1; ++c) ++counts[r * columns_ + c + 1];
    }
  }
  for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  entries_.resize(counts.back());
  starts_ = counts;
  for (std::size_t i = 0; i < count_; ++i) {
    const Span& s = spans[i];
    for (std::size_t r = s.r0; r <= s.r1 && s.c0 <= s.c1; ++r) {
      for (std::size_t c = s.c0; c <= s.c1; ++c) {
        entries_[counts[r * columns_ + c]++] = static_cast<std::uint32_t>(i);
      }
    }
  }
}

bool HitIndex::Describes(const model::SheetModel& sheet) const {
  return revision_ == sheet.revision && count_ == sheet.objects.size();
}

std::size_t HitIndex::CellOf(double x, double y) const {
  return Step(y, bottom_, row_scale_, rows_) * columns_ + Step(x, left_, column_scale_, columns_);
}

model::ObjectModel* HitIndex::TopmostAt(const model::SheetModel& sheet, double x, double y) const {
  // Candidates from the point's cell and from the objects checked
  // everywhere, both ascending: the first hit from the end is the topmost.
  const std::uint32_t* cell = nullptr;
  const std::uint32_t* cell_end = nullptr;
  if (x >= left_ && x <= right_ && y >= bottom_ && y <= top_) {
    const std::size_t c = CellOf(x, y);
    cell = entries_.data() + starts_[c];
    cell_end = entries_.data() + starts_[c + 1];
  }
  const std::uint32_t* always = everywhere_.data();
  const std::uint32_t* always_end = always + everywhere_.size();
  while (cell != cell_end || always != always_end) {
    std::uint32_t candidate;
    if (always == always_end || (cell != cell_end && cell_end[-1] > always_end[-1])) {
      candidate = *--cell_end;
    } else {
      candidate = *--always_end;
    }
    model::ObjectModel& object = *sheet.objects[candidate];
    if (Contains(object, x, y) && OnDisplayedLayer(sheet, object)) return &object;
  }
  return nullptr;
}

}  // namespace substitute
