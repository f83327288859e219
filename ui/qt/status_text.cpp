// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/status_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

namespace desktop {

// Draws a label's text on one line, cut to the width of the contents rectangle. Shown() works out
// the cut text afresh from the font and width, and Elided() compares it with text(). The tooltip
// depends on both text and width, so SetText() and resizeEvent() each end in UpdateTip().
StatusText::StatusText(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // Ignored lets a layout make the line narrower than its text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusText::SetText(const QString& text) {
  setText(text);
  UpdateTip();
}

QString StatusText::Shown() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool StatusText::Elided() const { return Shown() != text(); }

QSize StatusText::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void StatusText::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                        isEnabled(), Shown(), foregroundRole());
}

void StatusText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateTip();
}

void StatusText::UpdateTip() { setToolTip(Elided() ? text() : QString()); }

}  // namespace desktop
