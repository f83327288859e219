// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "substitute/geometry.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;
using model::Shape;

// Checks whether a point lies in a shape, first on single objects and then through a host with a
// drawing open. The first test runs a table of shapes, points and expected answers straight
// through Contains. The second writes a two-sheet drawing to a file, opens it in a host and
// compares HitTest with the objects FindObject returns. HitTest answers for the active sheet, so
// the checks depend on what has been opened and activated before them.
TEST(Geometry, ContainsFollowsTheShape) {
  struct Case {
    Shape shape;
    std::vector<double> geometry;
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {Shape::kRect, {0, 0, 10, 5}, 10, 5, true},  // corner counts
      {Shape::kRect, {0, 0, 10, 5}, 10.01, 2, false},
      {Shape::kText, {0, 0, 10, 5}, 3, 4, true},
      {Shape::kEllipse, {0, 0, 10, 10}, 5, 5, true},
      {Shape::kEllipse, {0, 0, 10, 10}, 0.5, 0.5, false},  // in the box, outside the ellipse
      {Shape::kLine, {0, 0, 10, 0}, 5, kLineHitTolerance, true},
      {Shape::kLine, {0, 0, 10, 0}, 5, kLineHitTolerance + 0.01, false},
      {Shape::kLine, {0, 0, 10, 0}, 11.5, 0, false},  // beyond the end
      {Shape::kPolygon, {0, 0, 10, 0, 0, 10}, 2, 2, true},
      {Shape::kPolygon, {0, 0, 10, 0, 0, 10}, 6, 6, false},  // in the box, outside the triangle
  };
  for (const Case& c : cases) {
    model::ObjectModel object;
    object.shape = c.shape;
    object.geometry = c.geometry;
    SCOPED_TRACE(std::string(model::ShapeName(c.shape)) + " at " + std::to_string(c.x) + ", " +
                 std::to_string(c.y));
    EXPECT_EQ(Contains(object, c.x, c.y), c.inside);
  }
}

TEST(HitTest, FindsTheTopmostObjectOfTheActiveSheetOnADisplayedLayer) {
  model::Drawing drawing;
  model::SheetModel& plan = model::AddSheet(drawing, "Plan");
  model::AddLayer(plan, "0");
  model::AddLayer(plan, "off", false);
  model::AddObject(plan, "below", Shape::kRect, {0, 0, 10, 10}, "0");
  // Shares the square from 5, 5 to 10, 10 with "below", so at 7, 7 the object added later has to
  // win.
  model::AddObject(plan, "above", Shape::kRect, {5, 5, 10, 10}, "0");
  // Added last and covering both others, it would win at 7, 7 and 1, 1 if its layer counted.
  model::AddObject(plan, "hidden", Shape::kRect, {0, 0, 20, 20}, "off");
  model::SheetModel& other = model::AddSheet(drawing, "Other");
  model::AddLayer(other, "0");
  model::AddObject(other, "elsewhere", Shape::kRect, {100, 100, 1, 1}, "0");
  testing_support::DrawingFolder folder;
  WriteTsqFile(drawing, folder.PathOf("d.tsq"));
  Host host;
  EXPECT_EQ(host.HitTest(1, 1), nullptr) << "no document";
  auto doc = host.OpenDocument(folder.PathOf("d.tsq"));

  EXPECT_EQ(host.HitTest(7, 7), host.FindObject("above"));
  EXPECT_EQ(host.HitTest(1, 1), host.FindObject("below"));
  EXPECT_EQ(host.HitTest(18, 18), nullptr) << "only a hidden object there";
  EXPECT_EQ(host.HitTest(100.5, 100.5), nullptr) << "not on the active sheet";
  // Left 5 plus half of the width 10 gives 10, and likewise upwards.
  EXPECT_EQ(host.CentreOf(host.FindObject("above")), std::make_pair(10.0, 10.0));

  // The point that missed above must now hit, with nothing but the active sheet changed.
  doc->Sheets()[1]->Activate();
  EXPECT_EQ(host.HitTest(100.5, 100.5), host.FindObject("elsewhere"));
}

}  // namespace
