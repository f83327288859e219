// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where graphic objects are: hit testing, centres and extents on the model.
#include <optional>
#include <utility>

#include "substitute/model.h"

namespace substitute {

struct Bounds {
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  double top = 0.0;
};

// How far from a line a point may be and still hit it, in drawing units.
inline constexpr double kLineHitTolerance = 1.0;

// Whether (x, y) lies on the object: inside the box of a rect or text, inside
// an ellipse, inside a polygon (even-odd rule) or within kLineHitTolerance of
// a line. Edges count as inside.
bool Contains(const model::ObjectModel& object, double x, double y);
// The smallest box holding the object's geometry.
Bounds Extents(const model::ObjectModel& object);
// The centre of the object's extents.
std::pair<double, double> Centre(const model::ObjectModel& object);
// Whether the object's layer is displayed on its sheet (an object on a
// layer the sheet does not list counts as displayed).
bool OnDisplayedLayer(const model::SheetModel& sheet, const model::ObjectModel& object);
// The smallest box holding every object of the sheet on a displayed layer;
// nothing when there is none.
std::optional<Bounds> DisplayedExtents(const model::SheetModel& sheet);
// The smallest box holding what a window shows of `sheet`: its displayed
// objects and, unless it is a background sheet itself, those of every
// background sheet of `drawing`, which lie under it as on paper; nothing
// when there is none.
std::optional<Bounds> ShownExtents(const model::Drawing& drawing, const model::SheetModel& sheet);

}  // namespace substitute
