// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/report_table.h"

#include <QHeaderView>

namespace desktop {

// Starts with no rows: the caller sets the row count, then fills each row with SetReportRow. The
// table belongs to `parent`, which deletes it.
QTableWidget* MakeReportTable(const QStringList& headers, const QString& name, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// The row must exist already. Cells go in from column 0, and the table takes ownership of each new
// item, replacing the one that was there.
void SetReportRow(QTableWidget& table, int row, const QStringList& cells, bool broken) {
  for (int column = 0; column < cells.size(); ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    if (broken) item->setForeground(kBrokenColour);
    table.setItem(row, column, item);
  }
}

}  // namespace desktop
