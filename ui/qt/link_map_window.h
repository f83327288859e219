// SPDX-License-Identifier: Apache-2.0
#pragma once
// The link map: the picture of the links of the drawings in a folder, as
// Graphviz's dot lays it out (each drawing a box holding its sheets, each
// link an arrow, broken links red), in a window of its own
// ("linkMapWindow") that scrolls over it.
#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QScrollArea;
class QSvgWidget;

namespace desktop {

class LinkMapWindow : public QDialog {
  Q_OBJECT

 public:
  explicit LinkMapWindow(QWidget* parent = nullptr);

  // Shows `svg`, the picture of the folder `folder`; `notes` (what could
  // not be read) under it.
  void ShowMap(const QString& folder, const QByteArray& svg, const QString& notes);
  // Shows why there is no picture of `folder`.
  void ShowProblem(const QString& folder, const QString& problem);

  // The picture shown ("svgLinkMap"), and its SVG text.
  QSvgWidget* Picture() const { return picture_; }
  const QByteArray& Svg() const { return svg_; }

 private:
  QSvgWidget* picture_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* notes_ = nullptr;
  QByteArray svg_;
};

}  // namespace desktop
