// SPDX-License-Identifier: Apache-2.0
#pragma once
// The rows of tsqlinks as a table for people, CSV or JSON for programs.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "apps/tsqlinks/options.h"
#include "report/link_report.h"
#include "report/relink.h"

namespace tsqlinks {

// The columns a table of `options` fits in: --width, else the terminal's
// width when stdout is a terminal, else 0 (no limit).
std::size_t TableWidth(const Options& options);

// What a RecordWriter writes: the report's rows, the same with each row's
// status and reasons, or the changes of a relink.
enum class Records { kRows, kCheckedRows, kChanges };

// One record as the output has it, made where its drawing is read, so
// that the process that prints it only writes bytes.
struct FormattedRecord {
  std::string text;  // CSV: its line; JSON: its element of the array; table: its cells (CellSpool)
  std::vector<std::size_t> widths;  // table: the columns of each cell (DisplayWidth)
};

// How records of one kind are formatted for one format.
class RecordFormat {
 public:
  RecordFormat(Format format, Records records) : format_(format), records_(records) {}
  FormattedRecord Of(const report::LinkRow& row) const;          // kRows, kCheckedRows
  FormattedRecord Of(const report::RelinkChange& change) const;  // kChanges

 private:
  Format format_;
  Records records_;
};

// Records written as they come, so that a set of any size is written
// without being held: CSV and JSON at once, each record as it is added; a
// table once every record is known, its columns as wide as their widest
// cells, which wait in a temporary file meanwhile (CellSpool). Nothing is
// written before the first record or Finish, so a run that reads nothing
// can leave the output empty.
class RecordWriter {
 public:
  RecordWriter(std::ostream& out, Format format, std::size_t width, Records records);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void Add(const report::LinkRow& row);          // kRows, kCheckedRows
  void Add(const report::RelinkChange& change);  // kChanges
  // A record formatted by a RecordFormat of this writer's format and kind.
  void Add(const FormattedRecord& record);
  // Writes what is left: the table, the end of the JSON array, or the CSV
  // header when no record came. Throws std::runtime_error when the table's
  // cells cannot be read back.
  void Finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The report's rows; with `checked` also each row's status and reasons.
// Paths are shown as DisplayPath gives them. A table fits in `width`
// columns (0: no limit; LayOutTable).
void WriteRows(std::ostream& out, Format format, std::size_t width,
               const std::vector<report::LinkRow>& rows, bool checked);

// The changes of a relink, one row each.
void WriteChanges(std::ostream& out, Format format, std::size_t width,
                  const std::vector<report::RelinkChange>& changes);

}  // namespace tsqlinks
