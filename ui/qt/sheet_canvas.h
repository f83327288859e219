// SPDX-License-Identifier: Apache-2.0
#pragma once
// The drawing area of one document: draws the active sheet from the
// drawing's model (its background sheets under it, objects on hidden
// layers left out), the highlighter's marks over their objects, and turns
// the pointer's pixels into drawing units for the host.
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <unordered_set>

#include "substitute/model.h"

namespace desktop {

// Where the drawing lies in the widget: at zoom 1 one drawing unit is one
// pixel (the host's screen unit), `centre` (drawing units) at the widget's
// centre. Drawing units have y upwards, pixels downwards.
class ViewTransform {
 public:
  ViewTransform(QSizeF widget, double zoom, QPointF centre)
      : widget_(widget), zoom_(zoom), centre_(centre) {}
  // Pixels per drawing unit.
  double Scale() const;
  QPointF ToWidget(double x, double y) const;
  QPointF ToDrawing(QPointF pixel) const;

 private:
  QSizeF widget_;
  double zoom_;
  QPointF centre_;
};

class SheetCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit SheetCanvas(QWidget* parent = nullptr);

  // The drawing shown (not owned; none shows nothing). Its active sheet is
  // drawn; the model is read on every paint.
  void SetDrawing(const substitute::model::Drawing* drawing);
  // The window's zoom factor; the point at the widget's centre stays.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  // Centres the view on what it shows of the active sheet: its displayed
  // objects and the background sheets under it (the window command fits
  // the zoom; this places the drawing).
  void CentreOnDrawing();
  // Whether the view was placed since the drawing was set.
  bool Placed() const { return placed_; }
  // Whether the drawing follows the window's size (fitted anew when it
  // changes): so until the user zooms or pans it, or its zoom changes
  // otherwise.
  bool AutoFit() const { return auto_fit_; }
  void SetAutoFit(bool auto_fit) { auto_fit_ = auto_fit; }
  // The objects the highlighter marks; marks of objects not on the shown
  // sheet are not drawn.
  void SetMarks(std::unordered_set<const substitute::model::ObjectModel*> marks);
  const std::unordered_set<const substitute::model::ObjectModel*>& Marks() const { return marks_; }
  // The object chosen in the Links panel, outlined apart from the marks;
  // none for none. Drawn only while it lies on the shown sheet.
  void SetChosen(const substitute::model::ObjectModel* object);
  const substitute::model::ObjectModel* Chosen() const { return chosen_; }

  // The drawing unit at the widget's centre; setting it moves the view (a
  // scroll), which ends the fit to the window.
  QPointF Centre() const { return centre_; }
  void ScrollTo(QPointF centre);
  // What the view can show of the active sheet (its displayed objects and
  // the background sheets under it), in drawing units with y upwards
  // (top() is the least y); empty when there is nothing.
  QRectF DrawingExtents() const;

  ViewTransform Transform() const;
  QPointF ToWidget(double x, double y) const { return Transform().ToWidget(x, y); }
  QPointF ToDrawing(QPointF pixel) const { return Transform().ToDrawing(pixel); }

 signals:
  // The pointer moved over the drawing to `at` (drawing units); `global`
  // is its screen position.
  void pointerMoved(QPointF at, QPoint global);
  // A click with `button` (1 left, 2 right), released where it was pressed.
  void clicked(int button, QPointF at, QPoint global);
  // The wheel asks for the zoom `factor`; the canvas keeps the point under
  // the pointer where it is once the zoom has changed.
  void zoomRequested(double factor);
  // The canvas has a new size (the host's window size in screen units).
  void resized(QSize size);
  // The pointer left the canvas.
  void pointerLeft();
  // What the view shows changed: zoom, centre, size or drawing.
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void DrawSheet(class QPainter& painter, const substitute::model::SheetModel& sheet,
                 bool background) const;

  const substitute::model::Drawing* drawing_ = nullptr;
  double zoom_ = 1.0;
  QPointF centre_;
  bool placed_ = false;
  bool auto_fit_ = true;
  std::unordered_set<const substitute::model::ObjectModel*> marks_;
  const substitute::model::ObjectModel* chosen_ = nullptr;
  Qt::MouseButton pressed_ = Qt::NoButton;
  QPoint press_at_;
  QPoint pan_from_;
};

}  // namespace desktop
