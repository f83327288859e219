// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/dialog_parts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace desktop {

QSize WithinScreen(QSize wanted) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  return wanted;
}

PreviewButtons AddPreviewButtons(QDialog& dialog, QBoxLayout& layout, const QString& preview,
                                 const QString& apply) {
  auto* buttons = new QDialogButtonBox(&dialog);
  PreviewButtons made;
  made.preview = buttons->addButton(preview, QDialogButtonBox::ActionRole);
  made.preview->setObjectName("cmdPreview");
  made.apply = buttons->addButton(apply, QDialogButtonBox::AcceptRole);
  made.apply->setObjectName("cmdApply");
  made.apply->setEnabled(false);
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setObjectName("cmdClose");
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
  return made;
}

}  // namespace desktop
