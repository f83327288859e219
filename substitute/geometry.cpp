// SPDX-License-Identifier: Apache-2.0
#include "substitute/geometry.h"

#include <algorithm>
#include <cmath>

namespace substitute {

namespace {

// Tests points against shapes and works out the boxes that shapes and sheets fill. Rects, texts
// and ellipses hold left, bottom, width and height; lines and polygons hold x, y pairs. Contains
// checks the number of values before it calls a shape's test, because those tests index without
// checking. Boxes build up from Extents through DisplayedExtents to ShownExtents, joined by
// Include.
bool InBox(const model::Geometry& g, double x, double y) {
  return x >= g[0] && x <= g[0] + g[2] && y >= g[1] && y <= g[1] + g[3];
}

bool InEllipse(const model::Geometry& g, double x, double y) {
  const double rx = g[2] / 2.0;
  const double ry = g[3] / 2.0;
  const double cx = g[0] + rx;
  const double cy = g[1] + ry;
  // Must come before the divisions below, which a zero radius would spoil.
  if (rx == 0.0 || ry == 0.0) return InBox(g, x, y);  // degenerate: a segment
  const double dx = (x - cx) / rx;
  const double dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

double DistanceToSegment(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length2 = dx * dx + dy * dy;
  double t = 0.0;
  // t is the place of the nearest point along the segment, held between its ends. From (0, 0) to
  // (10, 0), the point (13, 4) gives 1.3, held to 1, so the distance is 5. A segment of no length
  // keeps t at 0.
  if (length2 > 0.0) t = std::clamp(((x - x1) * dx + (y - y1) * dy) / length2, 0.0, 1.0);
  return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

bool InPolygon(const model::Geometry& g, double x, double y) {
  const std::size_t n = g.size() / 2;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = g[2 * i], yi = g[2 * i + 1];
    const double xj = g[2 * j], yj = g[2 * j + 1];
    if (DistanceToSegment(x, y, xi, yi, xj, yj) == 0.0) return true;  // on an edge
    // Counts the edges crossed by a ray going right from the point; an odd count means inside.
    // Testing both ends with the same strict > counts a corner at the ray's height once where the
    // outline passes through it, and skips level edges, so yj - yi is never 0 here.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

bool Contains(const model::ObjectModel& object, double x, double y) {
  const auto& g = object.geometry;
  switch (object.shape) {
    case model::Shape::kRect:
    case model::Shape::kText:
      return g.size() == 4 && InBox(g, x, y);
    case model::Shape::kEllipse:
      return g.size() == 4 && InEllipse(g, x, y);
    case model::Shape::kLine:
      return g.size() == 4 && DistanceToSegment(x, y, g[0], g[1], g[2], g[3]) <= kLineHitTolerance;
    case model::Shape::kPolygon:
      return g.size() >= 6 && InPolygon(g, x, y);
  }
  return false;
}

Bounds Extents(const model::ObjectModel& object) {
  const auto& g = object.geometry;
  if (g.size() < 4) return {};
  if (object.shape == model::Shape::kRect || object.shape == model::Shape::kEllipse ||
      object.shape == model::Shape::kText) {
    return {g[0], g[1], g[0] + g[2], g[1] + g[3]};
  }
  Bounds bounds{g[0], g[1], g[0], g[1]};
  // Steps by whole pairs; an odd value left at the end is ignored.
  for (std::size_t i = 0; i + 1 < g.size(); i += 2) {
    bounds.left = std::min(bounds.left, g[i]);
    bounds.right = std::max(bounds.right, g[i]);
    bounds.bottom = std::min(bounds.bottom, g[i + 1]);
    bounds.top = std::max(bounds.top, g[i + 1]);
  }
  return bounds;
}

std::pair<double, double> Centre(const model::ObjectModel& object) {
  const Bounds b = Extents(object);
  return {(b.left + b.right) / 2.0, (b.bottom + b.top) / 2.0};
}

bool OnDisplayedLayer(const model::SheetModel& sheet, const model::ObjectModel& object) {
  const model::LayerModel* layer = sheet.layers.Find(object.layer);
  return layer == nullptr || layer->displayed;
}

namespace {

// The first box is taken whole, because growing from an all-zero box would always draw in the
// origin. Later ones widen it: 5 to 8 joined with 10 to 12 gives 5 to 12.
void Include(std::optional<Bounds>& all, const Bounds& bounds) {
  if (!all) {
    all = bounds;
    return;
  }
  all->left = std::min(all->left, bounds.left);
  all->bottom = std::min(all->bottom, bounds.bottom);
  all->right = std::max(all->right, bounds.right);
  all->top = std::max(all->top, bounds.top);
}

}  // namespace

std::optional<Bounds> DisplayedExtents(const model::SheetModel& sheet) {
  std::optional<Bounds> all;
  for (const auto& object : sheet.objects) {
    if (OnDisplayedLayer(sheet, *object)) Include(all, Extents(*object));
  }
  return all;
}

std::optional<Bounds> ShownExtents(const model::Drawing& drawing, const model::SheetModel& sheet) {
  std::optional<Bounds> all = DisplayedExtents(sheet);
  // A background sheet is measured alone, so the loop below never meets the sheet itself and adds
  // only others.
  if (sheet.background) return all;
  for (const auto& under : drawing.sheets) {
    if (!under->background) continue;
    if (const std::optional<Bounds> bounds = DisplayedExtents(*under)) Include(all, *bounds);
  }
  return all;
}

}  // namespace substitute
