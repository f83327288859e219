// SPDX-License-Identifier: Apache-2.0
#pragma once
// A sheet's objects by where they lie, for finding the topmost object at a
// point without looking at every object: a grid of cells over the extents
// of the sheet's objects, each cell listing in drawing order the objects
// whose box meets it. Layers are not part of it: whether an object's layer
// is displayed is asked when it is found, so turning a layer on or off
// needs nothing made again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "substitute/model.h"

namespace substitute {

class HitIndex {
 public:
  // Indexes the objects of `sheet` as they are now.
  explicit HitIndex(const model::SheetModel& sheet);

  // Whether this was made of `sheet` as it is: the same revision and the
  // same number of objects (see SheetModel::revision).
  bool Describes(const model::SheetModel& sheet) const;

  // The topmost object of `sheet` that contains (x, y) and lies on a
  // displayed layer, as substitute::Contains and OnDisplayedLayer decide;
  // none. Requires Describes(sheet).
  model::ObjectModel* TopmostAt(const model::SheetModel& sheet, double x, double y) const;

  // The grid's size, for benchmarks and tests.
  std::size_t Columns() const { return columns_; }
  std::size_t Rows() const { return rows_; }
  // Objects checked at every point: those spanning many cells, and those
  // whose geometry has no finite extent.
  std::size_t Everywhere() const { return everywhere_.size(); }

 private:
  std::size_t CellOf(double x, double y) const;

  std::uint64_t revision_ = 0;
  std::size_t count_ = 0;
  // The grid covers [left_, right_] x [bottom_, top_].
  double left_ = 0.0, bottom_ = 0.0, right_ = -1.0, top_ = -1.0;
  double column_scale_ = 0.0, row_scale_ = 0.0;  // cells per drawing unit
  std::size_t columns_ = 0, rows_ = 0;
  // The objects of cell c (row-major) are entries_[starts_[c] .. starts_[c + 1]),
  // as positions in the sheet's object list, ascending.
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> entries_;
  std::vector<std::uint32_t> everywhere_;  // ascending
};

}  // namespace substitute
