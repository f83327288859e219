// SPDX-License-Identifier: Apache-2.0
#pragma once
// The floor of finding the object under the pointer: a uniform grid over a
// sheet's objects, each cell listing the objects whose box meets it in
// drawing order, so the topmost hit is the last one that contains the
// point. Objects that span many cells are checked at every point.
#include <cstdint>
#include <vector>

#include "floors/plain_drawing.h"

namespace floors {

class Grid {
 public:
  Grid(const Drawing& drawing, const Sheet& sheet);

  // The topmost object of the sheet that contains (x, y) and lies on a
  // displayed layer (or on a layer the sheet does not list); none.
  const Object* TopmostAt(double x, double y) const;

 private:
  bool CellOf(double x, double y, std::size_t& cell) const;

  const Drawing& drawing_;
  const Sheet& sheet_;
  double left_ = 0.0, bottom_ = 0.0, width_ = 0.0, height_ = 0.0;
  std::size_t columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> starts_;   // cell c: entries_[starts_[c], starts_[c + 1])
  std::vector<std::uint32_t> entries_;  // positions in the drawing's object array
  std::vector<std::uint32_t> wide_;     // checked everywhere, ascending
};

}  // namespace floors
