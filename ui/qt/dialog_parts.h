// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the viewer's own windows share: a size that fits the screen, and
// the buttons of a dialog that previews a change before it writes it.
#include <QSize>
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace desktop {

// `wanted`, made no larger than nine tenths of the primary screen's free
// area.
QSize WithinScreen(QSize wanted);

struct PreviewButtons {
  QPushButton* preview = nullptr;
  QPushButton* apply = nullptr;
};

// Adds to `layout` the Preview, Apply and Close buttons of `dialog`
// ("cmdPreview", "cmdApply", "cmdClose"), with the captions given (the
// dialog translates them): Apply starts disabled, for a preview to enable,
// and Close rejects the dialog.
PreviewButtons AddPreviewButtons(QDialog& dialog, QBoxLayout& layout, const QString& preview,
                                 const QString& apply);

}  // namespace desktop
