// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/sheet_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "substitute/geometry.h"

namespace desktop {

namespace {

using substitute::model::ObjectModel;
using substitute::model::Shape;
using substitute::model::SheetModel;

// One wheel notch zooms by this factor.
constexpr double kWheelStep = 1.25;

// Given out by a layer's place in its sheet and reused in turn when there are more layers than
// colours.
const QColor kLayerColours[] = {QColor(0x20, 0x20, 0x20), QColor(0x1f, 0x4e, 0x9e),
                                QColor(0x2e, 0x7d, 0x32), QColor(0x8d, 0x5b, 0x33),
                                QColor(0x6a, 0x1b, 0x9a), QColor(0xc6, 0x28, 0x28)};
const QColor kBackgroundColour(0xa8, 0xa8, 0xa8);
// Partly transparent, so that the marked object shows through the band.
const QColor kMarkColour(0xff, 0x80, 0x00, 0xc0);
const QColor kChosenColour(0x10, 0x60, 0xe0);

// With six colours, the layer at index 7 gets colour 1 (7 % 6). A name the sheet does not list
// gets the first colour. Reordering the layers changes their colours.
QColor LayerColour(const SheetModel& sheet, const std::string& layer) {
  const auto& layers = sheet.layers.Items();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i]->name == layer) return kLayerColours[i % std::size(kLayerColours)];
  }
  return kLayerColours[0];
}

// The object's outline in widget pixels; for a text object its box.
QPainterPath OutlineOf(const ObjectModel& object, const ViewTransform& view) {
  QPainterPath path;
  const substitute::model::Geometry& g = object.geometry;
  switch (object.shape) {
    case Shape::kRect:
    case Shape::kText:
    case Shape::kEllipse: {
      // Geometry with too few numbers leaves the path empty, so nothing is outlined.
      if (g.size() < 4) break;
      // The numbers are left, bottom, width and height. In a 200 by 200 widget at zoom 1 centred
      // on the origin, 10, 20, 30, 40 gives the corners (110, 40) and (140, 80).
      const QRectF box =
          QRectF(view.ToWidget(g[0], g[1] + g[3]), view.ToWidget(g[0] + g[2], g[1])).normalized();
      if (object.shape == Shape::kEllipse) {
        path.addEllipse(box);
      } else {
        path.addRect(box);
      }
      break;
    }
    case Shape::kLine:
      if (g.size() < 4) break;
      // For a line the four numbers are its two end points, not a corner and a size.
      path.moveTo(view.ToWidget(g[0], g[1]));
      path.lineTo(view.ToWidget(g[2], g[3]));
      break;
    case Shape::kPolygon: {
      QPolygonF polygon;
      // Takes the numbers in x, y pairs; an odd one at the end is left out.
      for (std::size_t i = 0; i + 1 < g.size(); i += 2) polygon << view.ToWidget(g[i], g[i + 1]);
      // addPolygon does not close the path, so the first point is repeated to draw the last edge.
      if (!polygon.isEmpty()) polygon << polygon.front();
      path.addPolygon(polygon);
      break;
    }
  }
  return path;
}

}  // namespace

double ViewTransform::Scale() const { return zoom_; }

// The y term is subtracted because pixels count downwards. In a 400 by 300 widget at zoom 2
// centred on (10, 5), the point (20, 10) lands on pixel (220, 140).
QPointF ViewTransform::ToWidget(double x, double y) const {
  const double scale = Scale();
  return {widget_.width() / 2.0 + (x - centre_.x()) * scale,
          widget_.height() / 2.0 - (y - centre_.y()) * scale};
}

// The exact inverse of ToWidget: the two must change together, or clicks would miss what is drawn.
// It divides by the zoom, which therefore must not be zero.
QPointF ViewTransform::ToDrawing(QPointF pixel) const {
  const double scale = Scale();
  return {centre_.x() + (pixel.x() - widget_.width() / 2.0) / scale,
          centre_.y() - (pixel.y() - widget_.height() / 2.0) / scale};
}

SheetCanvas::SheetCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("drawingCanvas");
  // Without tracking, Qt sends move events only while a button is held, and pointerMoved would not
  // follow a hovering pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setMinimumSize(320, 240);
}

// Only the pointer is kept, so the drawing must outlive its use here or be replaced first. The
// view counts as unplaced and fitted again, but zoom, centre, marks and chosen object stay as they
// were.
void SheetCanvas::SetDrawing(const substitute::model::Drawing* drawing) {
  drawing_ = drawing;
  placed_ = false;
  auto_fit_ = true;
  update();
  emit viewChanged();
}

void SheetCanvas::SetZoom(double zoom) {
  // Written as !(zoom > 0.0) so that NaN is refused along with zero and negatives. An unchanged
  // zoom returns without a signal, which keeps listeners that set the zoom again from looping.
  if (!(zoom > 0.0) || !std::isfinite(zoom) || zoom == zoom_) return;
  zoom_ = zoom;
  update();
  emit viewChanged();
}

void SheetCanvas::CentreOnDrawing() {
  // Set even when there is nothing to centre on, so an empty drawing counts as placed too.
  placed_ = true;
  if (drawing_ == nullptr || drawing_->sheets.empty()) return;
  const SheetModel& sheet = *drawing_->sheets[drawing_->active_sheet];
  const std::optional<substitute::Bounds> all = substitute::ShownExtents(*drawing_, sheet);
  // The middle of the extents, such as x 30 for left 10 and right 50, or the origin when nothing
  // is shown.
  centre_ =
      all ? QPointF((all->left + all->right) / 2.0, (all->bottom + all->top) / 2.0) : QPointF();
  update();
  emit viewChanged();
}

void SheetCanvas::ScrollTo(QPointF centre) {
  // Returning here keeps the fit to the window when a scroll bar merely reports the position the
  // view already has.
  if (centre == centre_) return;
  auto_fit_ = false;
  centre_ = centre;
  update();
  emit viewChanged();
}

QRectF SheetCanvas::DrawingExtents() const {
  if (drawing_ == nullptr || drawing_->sheets.empty()) return {};
  const SheetModel& sheet = *drawing_->sheets[drawing_->active_sheet];
  const std::optional<substitute::Bounds> all = substitute::ShownExtents(*drawing_, sheet);
  if (!all) return {};
  // The least y is passed as the rectangle's top, which keeps the height positive: bottom 5 and
  // top 25 give top() 5 and height 20.
  return QRectF(QPointF(all->left, all->bottom), QPointF(all->right, all->top));
}

// Replaces the whole set. Painting compares these addresses with the active sheet's objects and
// does not follow them.
void SheetCanvas::SetMarks(std::unordered_set<const substitute::model::ObjectModel*> marks) {
  marks_ = std::move(marks);
  update();
}

void SheetCanvas::SetChosen(const substitute::model::ObjectModel* object) {
  chosen_ = object;
  update();
}

// Made anew from the current size, zoom and centre at each call, so there is no stored copy to go
// stale.
ViewTransform SheetCanvas::Transform() const {
  return ViewTransform(QSizeF(size()), zoom_, centre_);
}

// Draws the objects in the sheet's order, later ones over earlier ones. A background sheet is
// drawn in one grey, without layer colours or fills.
void SheetCanvas::DrawSheet(QPainter& painter, const SheetModel& sheet, bool background) const {
  const ViewTransform view = Transform();
  for (const auto& object : sheet.objects) {
    if (!substitute::OnDisplayedLayer(sheet, *object)) continue;
    const QColor colour = background ? kBackgroundColour : LayerColour(sheet, object->layer);
    QPen pen(colour, 1.5);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const QPainterPath outline = OutlineOf(*object, view);
    if (object->shape == Shape::kText) {
      const substitute::model::Geometry& g = object->geometry;
      if (g.size() < 4) continue;
      const QRectF box = outline.boundingRect();
      QFont font = painter.font();
      // The letters take 80% of the box height, so a box 20 pixels high gets a 16 pixel font. At
      // least 1, as Qt refuses a pixel size of zero.
      font.setPixelSize(std::max(1, static_cast<int>(std::lround(box.height() * 0.8))));
      painter.setFont(font);
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       QString::fromStdString(object->text));
      continue;
    }
    QColor fill = colour;
    // A faint tint, 28 of 255, lets overlapping shapes show through each other. Lines enclose
    // nothing and get none.
    fill.setAlpha(background || object->shape == Shape::kLine ? 0 : 28);
    painter.fillPath(outline, fill);
    painter.drawPath(outline);
  }
}

void SheetCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Checked before active_sheet is used as an index, since without sheets there is nothing it
  // could point to.
  if (drawing_ == nullptr || drawing_->sheets.empty()) return;
  const SheetModel& active = *drawing_->sheets[drawing_->active_sheet];
  // Background sheets lie under the sheet shown, as on paper.
  if (!active.background) {
    for (const auto& sheet : drawing_->sheets) {
      if (sheet->background) DrawSheet(painter, *sheet, true);
    }
  }
  DrawSheet(painter, active, false);

  // The highlighter's marks: a broad band over each marked object and
  // handles at the corners of its extents.
  const ViewTransform view = Transform();
  for (const auto& object : active.objects) {
    if (marks_.count(object.get()) == 0) continue;
    QPen band(kMarkColour, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    band.setCosmetic(true);
    painter.setPen(band);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(OutlineOf(*object, view));
    const substitute::Bounds bounds = substitute::Extents(*object);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkColour);
    for (const QPointF corner :
         {view.ToWidget(bounds.left, bounds.bottom), view.ToWidget(bounds.right, bounds.bottom),
          view.ToWidget(bounds.left, bounds.top), view.ToWidget(bounds.right, bounds.top)}) {
      // Six pixels square around the corner at any zoom: a corner at (100, 50) is covered from
      // (97, 47) to (103, 53).
      painter.drawRect(QRectF(corner - QPointF(3, 3), QSizeF(6, 6)));
    }
    // Without this the marks' colour would also fill the rectangle drawn around the chosen object
    // below.
    painter.setBrush(Qt::NoBrush);
  }

  // The object chosen in the Links panel, when it is on this sheet: a dashed
  // outline around it, over the marks.
  if (chosen_ == nullptr) return;
  for (const auto& object : active.objects) {
    if (object.get() != chosen_) continue;
    QPen outline(kChosenColour, 2.0, Qt::DashLine);
    outline.setCosmetic(true);
    painter.setPen(outline);
    const substitute::Bounds bounds = substitute::Extents(*object);
    // Kept 6 pixels clear of the extents on each side, so that the dashes stay apart from the
    // object's own outline.
    const QRectF box =
        QRectF(view.ToWidget(bounds.left, bounds.top), view.ToWidget(bounds.right, bounds.bottom))
            .normalized()
            .adjusted(-6, -6, 6, 6);
    painter.drawRect(box);
    break;
  }
}

void SheetCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (pressed_ == Qt::MiddleButton) {
    // Panning drags the drawing with the pointer.
    const double scale = Transform().Scale();
    const QPoint delta = at - pan_from_;
    auto_fit_ = false;
    // The centre moves against the pointer, with y turned over. At scale 2, a drag of 10 pixels
    // right and 6 down moves the centre by -5 in x and +3 in y.
    centre_ -= QPointF(delta.x() / scale, -delta.y() / scale);
    // The next step is measured from here; keeping the press point would add the earlier steps
    // again.
    pan_from_ = at;
    update();
    emit viewChanged();
    return;
  }
  emit pointerMoved(ToDrawing(event->position()), event->globalPosition().toPoint());
}

void SheetCanvas::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button();
  press_at_ = event->position().toPoint();
  pan_from_ = press_at_;
}

void SheetCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  // Only the button pressed last can make a click. The middle button pans, so its release emits
  // nothing.
  const bool same = button == pressed_;
  pressed_ = Qt::NoButton;
  if (!same) return;
  if (button == Qt::LeftButton || button == Qt::RightButton) {
    emit clicked(button == Qt::LeftButton ? 1 : 2, ToDrawing(event->position()),
                 event->globalPosition().toPoint());
  }
}

void SheetCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Emitted before viewChanged, so a directly connected listener can refit the drawing to the new
  // size first.
  emit resized(size());
  emit viewChanged();
}

void SheetCanvas::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit pointerLeft();
}

void SheetCanvas::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel. Two notches up multiply the zoom by 1.25
  // twice, 1.5625 in all; one notch down gives 0.8.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0.0) return;
  const QPointF pointer = event->position();
  // Must be taken before the zoom changes, as it is the point to be held under the pointer.
  const QPointF anchor = ToDrawing(pointer);
  const double before = zoom_;
  auto_fit_ = false;
  // The zoom is only asked for here; it changes if a listener calls SetZoom before the emit
  // returns, and the check below relies on that.
  emit zoomRequested(zoom_ * std::pow(kWheelStep, notches));
  if (zoom_ != before) {
    // Puts the anchor back under the pointer. For a pointer 100 pixels right of the middle, going
    // from zoom 1 to 1.25 shrinks its distance from 100 units to 80, so the centre moves 20 to the
    // right.
    centre_ += anchor - ToDrawing(pointer);
    update();
    emit viewChanged();
  }
  event->accept();
}

}  // namespace desktop
