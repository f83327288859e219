// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Links panel's "Links here" view: the objects of the drawings in the
// active drawing's folder (and its sub-folders) whose links open the
// active sheet. Choosing a row opens its drawing at its object. The view
// keeps the sheet it was found for while its rows are followed; Find looks
// again for the sheet shown then.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/document.h"
#include "platform/file_probe.h"
#include "report/link_report.h"

class QLabel;
class QTableWidget;

namespace desktop {

// What the view needs of the viewer.
struct LinksHereHooks {
  // The active document, or none.
  std::function<std::shared_ptr<host::Document>()> document;
  // Runs an action on the host the way the viewer runs the user's actions.
  std::function<void(const std::function<void()>&)> drive;
  // Opens the row's drawing, shows its sheet and outlines its object.
  std::function<void(const report::LinkRow&)> open;
  report::ObjectNamer namer;
};

class LinksHereView : public QWidget {
  Q_OBJECT

 public:
  // `application` and `files` must outlive the view.
  LinksHereView(host::Application& application, platform::FileProbe& files, LinksHereHooks hooks,
                QWidget* parent = nullptr);

  // Looks through the folder for the links into the active sheet.
  void Find();
  // Whether it was found for a sheet since the view was made.
  bool Found() const { return !drawing_.empty(); }
  // The rows shown, in the table's order.
  const std::vector<report::LinkRow>& Rows() const { return rows_; }
  // Opens the drawing of the table's row at its object.
  void OpenRow(int table_row);

 private:
  void Fill(std::size_t drawings, const std::vector<std::string>& errors);

  host::Application& application_;
  platform::FileProbe& files_;
  LinksHereHooks hooks_;
  std::string drawing_;  // the drawing and sheet the rows link to
  std::string sheet_;
  std::string folder_;
  std::vector<report::LinkRow> rows_;
  QTableWidget* table_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace desktop
