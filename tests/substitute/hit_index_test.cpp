// SPDX-License-Identifier: Apache-2.0
#include "substitute/hit_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "substitute/geometry.h"
#include "substitute/host.h"

namespace {

using namespace substitute;
using model::Shape;

// The topmost object at a point as every object is looked at, last first.
const model::ObjectModel* ScanTopmost(const model::SheetModel& sheet, double x, double y) {
  for (auto it = sheet.objects.rbegin(); it != sheet.objects.rend(); ++it) {
    if (OnDisplayedLayer(sheet, **it) && Contains(**it, x, y)) return it->get();
  }
  return nullptr;
}

// A sheet of `count` random objects of every shape, some tiny, some
// spanning the whole sheet, some degenerate, on three layers (one hidden)
// and on a layer the sheet does not list.
model::Drawing RandomDrawing(std::mt19937& random, std::size_t count) {
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
  model::AddLayer(sheet, "0");
  model::AddLayer(sheet, "1");
  model::AddLayer(sheet, "off", false);
  std::uniform_real_distribution<double> place(-50.0, 50.0);
  std::uniform_real_distribution<double> size(0.0, 12.0);
  std::uniform_int_distribution<int> pick(0, 99);
  const char* layers[] = {"0", "1", "off", "unlisted"};
  for (std::size_t i = 0; i < count; ++i) {
    const int kind = pick(random);
    const double x = place(random), y = place(random);
    double w = size(random), h = size(random);
    if (kind < 5) w = h = 150.0;          // covers the sheet
    if (kind >= 5 && kind < 10) w = 0.0;  // degenerate
    Shape shape = static_cast<Shape>(pick(random) % 5);
    std::vector<double> geometry{x, y, w, h};
    if (shape == Shape::kLine) geometry = {x, y, x + w - 6.0, y + h - 6.0};
    if (shape == Shape::kPolygon) {
      geometry = {x, y, x + w, y + h / 3.0, x + w / 2.0, y + h, x - w / 4.0, y + h / 2.0};
    }
    model::AddObject(sheet, "o" + std::to_string(i), shape, std::move(geometry),
                     layers[pick(random) % 4]);
  }
  return drawing;
}

// Points anywhere over and around the sheet, on object corners and edges
// (where rounding decides), and outside everything.
std::vector<std::pair<double, double>> ProbePoints(std::mt19937& random,
                                                   const model::SheetModel& sheet) {
  std::vector<std::pair<double, double>> points;
  std::uniform_real_distribution<double> anywhere(-80.0, 80.0);
  for (int i = 0; i < 400; ++i) points.emplace_back(anywhere(random), anywhere(random));
  for (const auto& object : sheet.objects) {
    const Bounds b = Extents(*object);
    points.emplace_back(b.left, b.bottom);
    points.emplace_back(b.right, b.top);
    points.emplace_back(std::nextafter(b.right, 1e9), b.top);
    points.emplace_back(b.left - kLineHitTolerance, b.bottom);
  }
  points.emplace_back(1e300, 0.0);
  points.emplace_back(std::numeric_limits<double>::quiet_NaN(), 0.0);
  return points;
}

TEST(HitIndex, FindsTheSameTopmostObjectAsLookingAtEveryObject) {
  for (std::size_t count : {0, 1, 7, 300}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("objects " + std::to_string(count) + ", seed " + std::to_string(seed));
      std::mt19937 random(seed);
      model::Drawing drawing = RandomDrawing(random, count);
      const model::SheetModel& sheet = *drawing.sheets[0];
      const HitIndex index(sheet);
      for (const auto& [x, y] : ProbePoints(random, sheet)) {
        ASSERT_EQ(index.TopmostAt(sheet, x, y), ScanTopmost(sheet, x, y)) << x << ", " << y;
      }
    }
  }
}

TEST(HitIndex, ObjectsWithoutAFiniteExtentOrAllAtOnePointAreStillFound) {
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
  const double inf = std::numeric_limits<double>::infinity();
  model::AddObject(sheet, "dot", Shape::kRect, {3, 3, 0, 0}, "0");
  model::AddObject(sheet, "endless", Shape::kLine, {0, 0, inf, 0}, "0");
  model::AddObject(sheet, "dot again", Shape::kEllipse, {3, 3, 0, 0}, "0");
  const HitIndex index(sheet);
  for (const auto& [x, y] :
       std::vector<std::pair<double, double>>{{3, 3}, {0, 0}, {5, 0}, {3, 4}}) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    EXPECT_EQ(index.TopmostAt(sheet, x, y), ScanTopmost(sheet, x, y));
  }
  EXPECT_EQ(index.TopmostAt(sheet, 3, 3), sheet.objects[2].get());
}

// The host's hit test follows what changes on the sheet: a layer turned
// off or on at once, objects added, moved or removed once the sheet's
// revision says so.
TEST(HitIndex, TheHostsHitTestFollowsChangesOfLayersAndObjects) {
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
  model::AddLayer(sheet, "top");
  model::AddLayer(sheet, "0");
  model::AddObject(sheet, "below", Shape::kRect, {0, 0, 10, 10}, "0");
  model::AddObject(sheet, "above", Shape::kRect, {0, 0, 10, 10}, "top");
  Host host;
  host.AdoptDocument(std::move(drawing), "/tmp/hit-index-changes.tsq");
  model::SheetModel& live = *host.DrawingOf(host.ActiveDocument()).sheets[0];
  auto id_at = [&](double x, double y) { return host.ObjectId(host.HitTest(x, y)); };

  EXPECT_EQ(id_at(5, 5), "above");
  live.layers.Find("top")->displayed = false;
  EXPECT_EQ(id_at(5, 5), "below");
  live.layers.Find("top")->displayed = true;
  EXPECT_EQ(id_at(5, 5), "above");

  model::AddObject(live, "new", Shape::kRect, {100, 100, 5, 5}, "0");
  EXPECT_EQ(id_at(102, 102), "new") << "beyond the extents the index was made for";

  live.objects[0]->geometry = {200, 200, 1, 1};
  ++live.revision;
  EXPECT_EQ(id_at(200.5, 200.5), "below");

  live.objects.erase(live.objects.begin() + 1);  // "above", without a revision
  EXPECT_EQ(id_at(5, 5), "") << "a different count is seen as a change";
}

}  // namespace
