// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/links_here_view.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "host/error.h"
#include "report/links_here.h"
#include "services/display_path.h"
#include "ui/qt/folder_links.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/report_table.h"
#include "ui/qt/report_texts.h"

namespace desktop {

namespace {}  // namespace

// Finds the links in the active drawing's folder that lead to its active sheet and lists them in a
// table. Find asks the hooks for the document, reads the folder inside drive and keeps the
// matching rows; Fill shows them, and OpenRow hands a chosen row to the open hook. Table row n
// stands for rows_[n], so a change of rows_ must be followed by Fill.
LinksHereView::LinksHereView(host::Application& application, platform::FileProbe& files,
                             LinksHereHooks hooks, QWidget* parent)
    : QWidget(parent), application_(application), files_(files), hooks_(std::move(hooks)) {
  setObjectName("linksHere");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 0);
  auto* buttons = new QHBoxLayout;
  auto* find = new QPushButton(tr("&Find Links to This Sheet"), this);
  find->setObjectName("cmdFindLinksHere");
  buttons->addWidget(find);
  buttons->addStretch();
  layout->addLayout(buttons);
  table_ = MakeReportTable(
      {tr("Drawing"), tr("Sheet"), tr("Object"), tr("Link"), tr("Kind"), tr("Target")},
      "tblLinksHere", this);
  table_->setToolTip(tr("Click a row to open its drawing at its object."));
  layout->addWidget(table_);
  summary_ = new QLabel(this);
  summary_->setObjectName("lblLinksHere");
  summary_->setWordWrap(true);
  layout->addWidget(summary_);

  connect(find, &QPushButton::clicked, this, [this] { Find(); });
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) { OpenRow(row); });
  // Activation lets the keyboard open a row as a click does.
  connect(table_, &QTableWidget::cellActivated, this, [this](int row, int) { OpenRow(row); });
}

void LinksHereView::Find() {
  auto document = hooks_.document ? hooks_.document() : nullptr;
  // Clearing comes first: without a document Found() turns false and the table empties, rather
  // than keeping links to a sheet of an earlier search.
  rows_.clear();
  drawing_.clear();
  sheet_.clear();
  std::size_t drawings = 0;
  std::vector<std::string> errors;
  if (document) {
    // drive is called unchecked, so it must be set wherever the document hook can yield a
    // document. It must also run the action before it returns, because the action fills locals by
    // reference that Fill reads next.
    hooks_.drive([&] {
      drawing_ = document->FullName();
      sheet_ = host::Required(document->ActiveSheet()).Name();
      folder_ = FolderOf(drawing_);
      const report::LinkDestination here{files_.Identity(drawing_), sheet_};
      FolderLinks links = ReadFolderLinks(
          application_, folder_, hooks_.namer,
          [&](const report::LinkRow& row) { return report::Opens(row, here, files_); });
      rows_ = std::move(links.rows);
      drawings = links.drawings.size();
      errors = std::move(links.errors);
    });
  }
  Fill(drawings, errors);
}

void LinksHereView::Fill(std::size_t drawings, const std::vector<std::string>& errors) {
  const QSignalBlocker quiet(table_);
  table_->setRowCount(static_cast<int>(rows_.size()));
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    const report::LinkRow& link = rows_[static_cast<std::size_t>(row)];
    SetReportRow(*table_, row,
                 {FromUtf8(platform::services::DisplayPath(link.drawing, folder_)),
                  FromUtf8(link.sheet), FromUtf8(link.object), FromUtf8(link.name),
                  KindText(report::KindNameOf(link)), FromUtf8(link.target)},
                 false);
  }
  table_->resizeColumnsToContents();
  // Tested only after the table is filled, so that the rows of an earlier search are gone as well.
  if (drawing_.empty()) {
    summary_->setText(tr("No drawing is open."));
    return;
  }
  // Both names go into one arg call, so a sheet called "%2" is shown as it is and not replaced by
  // the file name.
  QString summary = tr("%n link(s) open the sheet \"%1\" of %2", "", static_cast<int>(rows_.size()))
                        .arg(FromUtf8(sheet_), QFileInfo(FromUtf8(drawing_)).fileName());
  summary = tr("%1 (%n drawing(s) of its folder looked through).", "", static_cast<int>(drawings))
                .arg(summary);
  if (!errors.empty()) {
    QStringList texts;
    for (const std::string& error : errors) texts << FromUtf8(error);
    summary += ' ' + tr("Not read: %1").arg(texts.join("; "));
  }
  summary_->setText(summary);
}

void LinksHereView::OpenRow(int table_row) {
  if (table_row < 0 || table_row >= static_cast<int>(rows_.size())) return;
  // A copy: opening the drawing may read the view anew.
  const report::LinkRow row = rows_[static_cast<std::size_t>(table_row)];
  if (hooks_.open) hooks_.open(row);
}

}  // namespace desktop
