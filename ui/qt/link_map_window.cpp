// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/link_map_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "ui/qt/dialog_parts.h"

namespace desktop {

// Shows an SVG picture in a scrolling dialog, or a text in its place when there is none. The
// constructor builds the widgets once; ShowMap and ShowProblem then switch the same widgets
// between the two states. Each sets the visibility of picture and notes itself, so they may follow
// each other in any order.
LinkMapWindow::LinkMapWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("linkMapWindow");
  setWindowTitle(tr("Link Map"));
  auto* layout = new QVBoxLayout(this);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("linkMapScroll");
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Base);
  picture_ = new QSvgWidget(scroll_);
  picture_->setObjectName("svgLinkMap");
  scroll_->setWidget(picture_);
  scroll_->setWidgetResizable(false);
  layout->addWidget(scroll_, 1);
  notes_ = new QLabel(this);
  notes_->setObjectName("lblLinkMap");
  notes_->setWordWrap(true);
  layout->addWidget(notes_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName("cmdClose");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void LinkMapWindow::ShowMap(const QString& folder, const QByteArray& svg, const QString& notes) {
  svg_ = svg;
  setWindowTitle(tr("Link Map – %1").arg(folder));
  picture_->load(svg_);
  // Shown at the size dot laid it out for, scrolled where it is larger
  // than the window.
  const QSize natural = picture_->renderer()->defaultSize();
  // The default size belongs to the SVG just loaded, so this must come after load; the scroll area
  // leaves it alone because it is not widget-resizable.
  picture_->resize(natural);
  picture_->show();
  notes_->setText(notes);
  notes_->setVisible(!notes.isEmpty());
  // The extra 60 by 110 leaves room around the picture: 300 by 200 becomes 360 by 310, then is
  // raised to the minimum of 480 by 320.
  resize(WithinScreen(natural + QSize(60, 110)).expandedTo(QSize(480, 320)));
}

void LinkMapWindow::ShowProblem(const QString& folder, const QString& problem) {
  // Emptied so that Svg() does not go on returning the picture of an earlier folder.
  svg_.clear();
  setWindowTitle(tr("Link Map – %1").arg(folder));
  picture_->load(QByteArray());
  picture_->hide();
  notes_->setText(problem);
  notes_->show();
  resize(QSize(480, 200));
}

}  // namespace desktop
