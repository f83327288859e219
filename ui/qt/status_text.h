// SPDX-License-Identifier: Apache-2.0
#pragma once
// The status line's text on one line: a text wider than the line is cut at
// its end with an ellipsis, and then the whole text is the tooltip. text()
// is always the whole text.
#include <QLabel>
#include <QString>

namespace desktop {

class StatusText : public QLabel {
  Q_OBJECT

 public:
  explicit StatusText(QWidget* parent = nullptr);

  void SetText(const QString& text);
  // Whether the line shows the text cut.
  bool Elided() const;
  // As narrow as a line of any text: the window's width does not grow
  // with the prompt.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString Shown() const;
  void UpdateTip();
};

}  // namespace desktop
