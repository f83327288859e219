// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/document_page.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// A page that shows one drawing on a canvas, with scroll bars beside it and a row of sheet tabs
// below. The canvas holds the view: when it reports a change, the bars are worked out afresh from
// its centre, zoom and extents, and when a bar moves, its value is turned back into a centre for
// the canvas. A shared flag keeps these two directions from feeding each other. The tabs are
// filled from the drawing's sheets on construction and at each later sync.
const QColor kBackgroundSheetText(0x80, 0x80, 0x80);
// Pixels the scroll bars reach beyond the drawing on each side.
constexpr double kScrollMargin = 16.0;

}  // namespace

DocumentPage::DocumentPage(std::shared_ptr<host::Document> document, std::string full_name,
                           const substitute::model::Drawing& drawing, QWidget* parent)
    : QWidget(parent),
      document_(std::move(document)),
      full_name_(std::move(full_name)),
      drawing_(&drawing),
      canvas_(new SheetCanvas(this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      sheet_tabs_(new QTabBar(this)) {
  setObjectName("documentPage");
  horizontal_->setObjectName("horizontalScroll");
  vertical_->setObjectName("verticalScroll");
  horizontal_->hide();
  vertical_->hide();
  sheet_tabs_->setObjectName("sheetTabs");
  sheet_tabs_->setShape(QTabBar::RoundedSouth);
  sheet_tabs_->setExpanding(false);
  sheet_tabs_->setDrawBase(false);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(canvas_, 0, 0);
  layout->addWidget(vertical_, 0, 1);
  layout->addWidget(horizontal_, 1, 0);
  layout->addWidget(sheet_tabs_, 2, 0, 1, 2);
  layout->setRowStretch(0, 1);
  layout->setColumnStretch(0, 1);
  canvas_->SetDrawing(drawing_);
  connect(canvas_, &SheetCanvas::viewChanged, this, [this] { SyncScrollBars(); });
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
  }
  SyncSheets();
}

// The drawing is held by plain pointer, so this has to run before the drawing goes away. The tabs
// keep their last captions, as SyncSheets returns early from then on.
void DocumentPage::Detach() {
  drawing_ = nullptr;
  canvas_->SetDrawing(nullptr);
}

void DocumentPage::SyncSheets() {
  if (drawing_ == nullptr) return;
  // Adding, removing or selecting tabs here would otherwise emit currentChanged, as if the user
  // had picked a sheet.
  const QSignalBlocker quiet(sheet_tabs_);
  const int count = static_cast<int>(drawing_->sheets.size());
  while (sheet_tabs_->count() > count) sheet_tabs_->removeTab(sheet_tabs_->count() - 1);
  for (int i = 0; i < count; ++i) {
    const substitute::model::SheetModel& sheet = *drawing_->sheets[static_cast<std::size_t>(i)];
    if (i >= sheet_tabs_->count()) sheet_tabs_->addTab(QString());
    sheet_tabs_->setTabText(i, QString::fromStdString(sheet.name));
    sheet_tabs_->setTabToolTip(i, sheet.background ? tr("Background sheet") : QString());
    // An invalid QColor restores the default colour, which matters when a grey tab is reused for a
    // foreground sheet.
    sheet_tabs_->setTabTextColor(i, sheet.background ? kBackgroundSheetText : QColor());
  }
  sheet_tabs_->setCurrentIndex(static_cast<int>(drawing_->active_sheet));
  canvas_->update();
  SyncScrollBars();
}

// The visible part in drawing units: an 800 by 600 canvas at zoom 2, centred on (100, 50), gives
// 400 by 300 from (-100, -100). As y grows upwards, bottom() is the edge at the top of the screen.
QRectF DocumentPage::ViewRect() const {
  const double zoom = canvas_->Zoom();
  const QSizeF size = QSizeF(canvas_->size()) / zoom;
  const QPointF centre = canvas_->Centre();
  return {centre.x() - size.width() / 2.0, centre.y() - size.height() / 2.0, size.width(),
          size.height()};
}

// Joined with the view, so that bar values never turn negative when the view lies outside the
// drawing. Dividing by the zoom keeps the margin constant in pixels.
QRectF DocumentPage::ScrollArea() const {
  const QRectF drawing = canvas_->DrawingExtents();
  const double margin = kScrollMargin / canvas_->Zoom();
  return drawing.adjusted(-margin, -margin, margin, margin).united(ViewRect());
}

void DocumentPage::SyncScrollBars() {
  if (syncing_scroll_) return;
  syncing_scroll_ = true;
  const QRectF drawing = canvas_->DrawingExtents();
  const QRectF view = ViewRect();
  const QRectF area = ScrollArea();
  const double zoom = canvas_->Zoom();
  const bool any = drawing_ != nullptr && !drawing.isNull() && canvas_->Placed();
  // A bar shows while the view leaves part of the drawing out on its axis.
  const bool across = any && (drawing.left() < view.left() || drawing.right() > view.right());
  const bool down = any && (drawing.top() < view.top() || drawing.bottom() > view.bottom());
  {
    const QSignalBlocker quiet(horizontal_);
    // Range before value, since the bar clamps a value to its range. An area 500 units wide with a
    // view of 400 at zoom 2 gives a range of 200.
    horizontal_->setRange(0, static_cast<int>(std::lround((area.width() - view.width()) * zoom)));
    horizontal_->setPageStep(std::max(canvas_->width(), 1));
    horizontal_->setSingleStep(20);
    horizontal_->setValue(static_cast<int>(std::lround((view.left() - area.left()) * zoom)));
  }
  {
    // Drawing units grow upwards, the bar's value downwards.
    const QSignalBlocker quiet(vertical_);
    vertical_->setRange(0, static_cast<int>(std::lround((area.height() - view.height()) * zoom)));
    vertical_->setPageStep(std::max(canvas_->height(), 1));
    vertical_->setSingleStep(20);
    vertical_->setValue(static_cast<int>(std::lround((area.bottom() - view.bottom()) * zoom)));
  }
  // The margin counts in the range but not here, so a drawing that just fits has a hidden bar with
  // some range left.
  horizontal_->setVisible(across);
  vertical_->setVisible(down);
  syncing_scroll_ = false;
}

// The inverse of SyncScrollBars: with the area's left at -100, value 100 at zoom 2 puts the view's
// left at -50, and half the view's width is added because ScrollTo takes a centre.
void DocumentPage::Scrolled() {
  if (syncing_scroll_) return;
  const QRectF area = ScrollArea();
  const QRectF view = ViewRect();
  const double zoom = canvas_->Zoom();
  const double left = area.left() + horizontal_->value() / zoom;
  const double bottom = area.bottom() - vertical_->value() / zoom;
  canvas_->ScrollTo({left + view.width() / 2.0, bottom - view.height() / 2.0});
}

}  // namespace desktop
