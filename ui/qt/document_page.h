// SPDX-License-Identifier: Apache-2.0
#pragma once
// One open document of the viewer: its drawing with scroll bars, which
// show while the view leaves part of the drawing out (zoomed in or
// scrolled away), and the tab bar of its sheets under it ("sheetTabs";
// background sheets in grey).
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>
#include <memory>
#include <string>

#include "host/document.h"
#include "substitute/model.h"
#include "ui/qt/sheet_canvas.h"

namespace desktop {

class DocumentPage : public QWidget {
  Q_OBJECT

 public:
  DocumentPage(std::shared_ptr<host::Document> document, std::string full_name,
               const substitute::model::Drawing& drawing, QWidget* parent = nullptr);

  const std::shared_ptr<host::Document>& Document() const { return document_; }
  const std::string& FullName() const { return full_name_; }
  SheetCanvas* Canvas() const { return canvas_; }
  QTabBar* SheetTabs() const { return sheet_tabs_; }
  // "horizontalScroll" and "verticalScroll".
  QScrollBar* HorizontalScroll() const { return horizontal_; }
  QScrollBar* VerticalScroll() const { return vertical_; }
  // Brings the sheet tabs and the drawing up to date with the model.
  void SyncSheets();
  // The document was closed: its drawing is gone, the page shows nothing
  // until it is removed.
  void Detach();

 private:
  // The scroll bars follow the view: their range is the drawing with a
  // margin, united with what the view shows.
  void SyncScrollBars();
  void Scrolled();
  QRectF ScrollArea() const;
  QRectF ViewRect() const;

  std::shared_ptr<host::Document> document_;
  std::string full_name_;
  const substitute::model::Drawing* drawing_;
  SheetCanvas* canvas_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  QTabBar* sheet_tabs_;
  bool syncing_scroll_ = false;
};

}  // namespace desktop
