// SPDX-License-Identifier: Apache-2.0
#pragma once
// The tables the viewer's link reports are shown in: whole rows chosen,
// one at a time, never edited; broken rows in red.
#include <QColor>
#include <QStringList>
#include <QTableWidget>

namespace desktop {

// The colour of a broken link's row.
inline const QColor kBrokenColour(0xc0, 0x20, 0x20);

// A table with `headers`, named `name`.
QTableWidget* MakeReportTable(const QStringList& headers, const QString& name, QWidget* parent);
// Fills the table's row `row` with `cells`, red when `broken`.
void SetReportRow(QTableWidget& table, int row, const QStringList& cells, bool broken);

}  // namespace desktop
