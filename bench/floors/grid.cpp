// SPDX-License-Identifier: Apache-2.0
#include "floors/grid.h"

#include <algorithm>
#include <cmath>

namespace floors {

namespace {

// BoxOf widens a line's box by the same reach that Inside allows. With a smaller box, a point near
// the line could fall in a cell that doesn't list it.
constexpr double kLineReach = 1.0;  // how near a line the pointer hits it
// An object covering more cells than this goes to wide_ instead of being entered in each cell: 8
// by 8 cells still fit, 5 by 13 do not.
constexpr std::size_t kWideCells = 64;

struct Box {
  double left, bottom, right, top;
};

const double* Numbers(const Drawing& drawing, const Object& object) {
  return drawing.numbers.data() + object.first_number;
}

// False for fewer than four numbers. The constructor then enters the object nowhere, which loses
// no hit, since Inside refuses such shapes too.
bool BoxOf(const Drawing& drawing, const Object& object, Box& box) {
  if (object.number_count < 4) return false;
  const double* g = Numbers(drawing, object);
  if (object.shape == Shape::kLine || object.shape == Shape::kPolygon) {
    box = {g[0], g[1], g[0], g[1]};
    for (std::uint32_t i = 2; i + 1 < object.number_count; i += 2) {
      box.left = std::min(box.left, g[i]);
      box.right = std::max(box.right, g[i]);
      box.bottom = std::min(box.bottom, g[i + 1]);
      box.top = std::max(box.top, g[i + 1]);
    }
    if (object.shape == Shape::kLine) {
      box = {box.left - kLineReach, box.bottom - kLineReach, box.right + kLineReach,
             box.top + kLineReach};
    }
    return true;
  }
  box = {g[0], g[1], g[0] + g[2], g[1] + g[3]};
  return true;
}

// The nearest point lies at fraction t along the segment, held to 0..1 so that an end counts
// beyond the ends. From (13, 4) to the segment (0, 0)-(10, 0), t is 1.3, cut to 1, and the
// distance is 5. A segment of no length takes t = 0.
double SegmentDistance(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double squared = dx * dx + dy * dy;
  const double t =
      squared > 0.0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / squared, 0.0, 1.0) : 0.0;
  return std::hypot(x - x1 - t * dx, y - y1 - t * dy);
}

bool Inside(const Drawing& drawing, const Object& object, double x, double y) {
  const double* g = Numbers(drawing, object);
  const std::uint32_t n = object.number_count;
  switch (object.shape) {
    case Shape::kRect:
    case Shape::kText:
      return n == 4 && x >= g[0] && x <= g[0] + g[2] && y >= g[1] && y <= g[1] + g[3];
    case Shape::kEllipse: {
      if (n != 4) return false;
      const double rx = g[2] / 2, ry = g[3] / 2;
      // A flat ellipse is tested by its box, as the division below needs both radii nonzero.
      if (rx == 0 || ry == 0) return x >= g[0] && x <= g[0] + g[2] && y >= g[1] && y <= g[1] + g[3];
      const double u = (x - g[0] - rx) / rx, v = (y - g[1] - ry) / ry;
      return u * u + v * v <= 1.0;
    }
    case Shape::kLine:
      return n == 4 && SegmentDistance(x, y, g[0], g[1], g[2], g[3]) <= kLineReach;
    case Shape::kPolygon: {
      if (n < 6) return false;
      const std::uint32_t corners = n / 2;
      bool in = false;
      // j trails i by one corner and starts at the last, so the closing edge is tested too.
      for (std::uint32_t i = 0, j = corners - 1; i < corners; j = i++) {
        const double xi = g[2 * i], yi = g[2 * i + 1], xj = g[2 * j], yj = g[2 * j + 1];
        if (SegmentDistance(x, y, xi, yi, xj, yj) == 0.0) return true;
        // Each edge crossed to the right of the point flips the answer. The two height tests
        // differ only when yi and yj do, so the divisor is never zero, and a corner shared by two
        // edges isn't counted twice.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
      }
      return in;
    }
  }
  return false;
}

bool Shown(const Sheet& sheet, const Object& object) {
  return object.layer == kUnlistedLayer || sheet.layers[object.layer].displayed;
}

}  // namespace

// Builds the cells in one shared array: entries_ holds object indices cell after cell, and starts_
// tells where each cell begins. Indices stay ascending within a cell and in wide_, which TopmostAt
// relies on.
Grid::Grid(const Drawing& drawing, const Sheet& sheet) : drawing_(drawing), sheet_(sheet) {
  const std::uint32_t first = sheet.first_object;
  const std::uint32_t end = first + sheet.object_count;
  std::vector<Box> boxes(sheet.object_count);
  std::vector<bool> placed(sheet.object_count, false);
  bool any = false;
  Box all{};
  for (std::uint32_t at = first; at < end; ++at) {
    Box& box = boxes[at - first];
    if (!BoxOf(drawing, drawing.objects[at], box)) continue;
    // An infinite or NaN edge would spoil the common extent and has no cell number, so the object
    // goes to wide_.
    if (!std::isfinite(box.left) || !std::isfinite(box.bottom) || !std::isfinite(box.right) ||
        !std::isfinite(box.top)) {
      wide_.push_back(at);
      continue;
    }
    placed[at - first] = true;
    all = any ? Box{std::min(all.left, box.left), std::min(all.bottom, box.bottom),
                    std::max(all.right, box.right), std::max(all.top, box.top)}
              : box;
    any = true;
  }
  if (!any) return;
  left_ = all.left;
  bottom_ = all.bottom;
  // The least extent keeps the divisions valid when all boxes share one x or y.
  width_ = std::max(all.right - all.left, 1e-9);
  height_ = std::max(all.top - all.bottom, 1e-9);
  // Aims at about one cell per object, shaped like the sheet: 10,000 objects on 400 by 100 give
  // 200 columns and 50 rows.
  const double cells = std::clamp<double>(sheet.object_count, 1.0, 4.0 * 1024 * 1024);
  columns_ = static_cast<std::size_t>(
      std::clamp(std::round(std::sqrt(cells * width_ / height_)), 1.0, cells));
  rows_ = static_cast<std::size_t>(
      std::clamp(std::round(cells / static_cast<double>(columns_)), 1.0, cells));
  starts_.assign(columns_ * rows_ + 1, 0);
  // Twice over the objects: first each cell's count, then its entries.
  auto span = [&](const Box& box, std::size_t& c0, std::size_t& c1, std::size_t& r0,
                  std::size_t& r1) {
    auto column = [&](double x) {
      // The right edge of the extent computes to columns_, one too many, and is drawn back into
      // the last column. CellOf must use the same formula, or a point could miss its object's
      // cells.
      return std::min(columns_ - 1,
                      static_cast<std::size_t>(
                          std::max(0.0, (x - left_) / width_ * static_cast<double>(columns_))));
    };
    auto row = [&](double y) {
      return std::min(rows_ - 1, static_cast<std::size_t>(std::max(
                                     0.0, (y - bottom_) / height_ * static_cast<double>(rows_))));
    };
    c0 = column(box.left);
    c1 = column(box.right);
    r0 = row(box.bottom);
    r1 = row(box.top);
    return (c1 - c0 + 1) * (r1 - r0 + 1) <= kWideCells;
  };
  std::vector<std::uint32_t> fitted;
  fitted.reserve(sheet.object_count);
  for (std::uint32_t at = first; at < end; ++at) {
    if (!placed[at - first]) continue;
    std::size_t c0, c1, r0, r1;
    if (!span(boxes[at - first], c0, c1, r0, r1)) {
      wide_.push_back(at);
      continue;
    }
    fitted.push_back(at);
    for (std::size_t r = r0; r <= r1; ++r) {
      // Counts go one place up so that the running sum yields starts: counts 2, 0, 3 are stored as
      // 0, 2, 0, 3 and become 0, 2, 2, 5.
      for (std::size_t c = c0; c <= c1; ++c) ++starts_[r * columns_ + c + 1];
    }
  }
  for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  entries_.resize(starts_.back());
  // The next free place of each cell, a copy because starts_ must stay as it is for lookups.
  std::vector<std::uint32_t> filled(starts_.begin(), starts_.end() - 1);
  for (const std::uint32_t at : fitted) {
    std::size_t c0, c1, r0, r1;
    span(boxes[at - first], c0, c1, r0, r1);
    for (std::size_t r = r0; r <= r1; ++r) {
      for (std::size_t c = c0; c <= c1; ++c) entries_[filled[r * columns_ + c]++] = at;
    }
  }
  // Non-finite objects were added before the large ones, so the list may be out of order.
  std::sort(wide_.begin(), wide_.end());
}

bool Grid::CellOf(double x, double y, std::size_t& cell) const {
  // Written as a negated test so that a NaN coordinate is refused as well.
  if (columns_ == 0 ||
      !(x >= left_ && x <= left_ + width_ && y >= bottom_ && y <= bottom_ + height_)) {
    return false;
  }
  const auto column = std::min(
      columns_ - 1, static_cast<std::size_t>((x - left_) / width_ * static_cast<double>(columns_)));
  const auto row = std::min(
      rows_ - 1, static_cast<std::size_t>((y - bottom_) / height_ * static_cast<double>(rows_)));
  cell = row * columns_ + column;
  return true;
}

// The higher index lies on top. The cell is read backwards to its first hit, then wide_ backwards
// while its indices exceed that hit: with a hit at 40 and wide_ 10, 55, 70, only 70 and 55 are
// tested. A point outside the grid leaves best at -1, so all of wide_ may be tried.
const Object* Grid::TopmostAt(double x, double y) const {
  std::int64_t best = -1;
  std::size_t cell = 0;
  if (CellOf(x, y, cell)) {
    for (std::uint32_t i = starts_[cell + 1]; i-- > starts_[cell];) {
      const Object& object = drawing_.objects[entries_[i]];
      // An object on a hidden layer is passed over, so the one beneath it can be found.
      if (Inside(drawing_, object, x, y) && Shown(sheet_, object)) {
        best = entries_[i];
        break;
      }
    }
  }
  for (std::size_t i = wide_.size(); i-- > 0 && static_cast<std::int64_t>(wide_[i]) > best;) {
    const Object& object = drawing_.objects[wide_[i]];
    if (Inside(drawing_, object, x, y) && Shown(sheet_, object)) {
      best = wide_[i];
      break;
    }
  }
  return best < 0 ? nullptr : &drawing_.objects[static_cast<std::size_t>(best)];
}

}  // namespace floors
