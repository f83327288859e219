// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/output.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/tsqlinks/cell_spool.h"
#include "apps/tsqlinks/drawing_files.h"
#include "apps/tsqlinks/table_layout.h"
#include "links/text.h"
#include "services/terminal_width.h"

namespace tsqlinks {

namespace {

using Record = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += "; ";
    joined += text;
  }
  return joined;
}

// The status fields are added only when `checked` is set, so rows and header must be built with
// the same flag, or the columns no longer line up.
Record RecordOf(const report::LinkRow& row, bool checked) {
  Record record = {
      {"drawing", DisplayPath(row.drawing)},
      {"sheet", row.sheet},
      {"background", row.background},
      {"object", row.object},
      {"set", row.set},
      {"link", row.name},
      {"default", row.is_default},
      {"kind", std::string(report::KindNameOf(row))},
      {"target", row.target},
      {"opens", row.resolved.empty() ? std::string() : DisplayPath(row.resolved)},
      {"sheet_entry", row.entry_sheet},
  };
  if (checked) {
    record.emplace_back("status", row.problems.empty() ? "ok" : "broken");
    nlohmann::ordered_json reasons = nlohmann::ordered_json::array();
    for (const std::string& problem : row.problems) reasons.push_back(problem);
    record.emplace_back("reasons", reasons);
  }
  return record;
}

Record RecordOf(const report::RelinkChange& change) {
  return {
      {"drawing", DisplayPath(change.drawing)},
      {"sheet", change.sheet},
      {"object", change.object},
      {"set", change.set},
      {"name_before", change.name_before},
      {"name_after", change.name_after},
      {"value_before", change.value_before},
      {"value_after", change.value_after},
  };
}

// Booleans read "yes" or "no" here but stay true or false in JSON. Array items must be strings,
// since get throws on other types; numbers and the like fall to dump.
std::string CellText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
  if (value.is_array()) {
    std::vector<std::string> texts;
    for (const auto& item : value) texts.push_back(item.get<std::string>());
    return Joined(texts);
  }
  return value.dump();
}

// A spreadsheet reads a cell that begins with one of these as a formula
// (a tab or carriage return can hide such a start), and a formula made by
// whoever named a drawing or wrote a link can fetch or run things when the
// file is opened. Such a cell is written with a leading "'", which the
// spreadsheet reads as "text": the cell reads as the text, with the "'".
bool StartsAsFormula(const std::string& text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string CsvCell(const std::string& cell) {
  const std::string text = StartsAsFormula(cell) ? "'" + cell : cell;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::vector<std::string> HeaderOf(const Record& record) {
  std::vector<std::string> header;
  for (const auto& field : record) header.push_back(field.first);
  return header;
}

std::vector<std::string> HeaderOf(Records records) {
  if (records == Records::kChanges) return HeaderOf(RecordOf(report::RelinkChange{}));
  return HeaderOf(RecordOf(report::LinkRow{}, records == Records::kCheckedRows));
}

// The titles of a table's columns: the header in capitals, "_" as " ".
std::vector<std::string> TitlesOf(const std::vector<std::string>& header) {
  std::vector<std::string> titles;
  for (const std::string& title : header) {
    std::string upper = title;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
      return c == '_' ? ' ' : static_cast<char>(std::toupper(c));
    });
    titles.push_back(upper);
  }
  return titles;
}

// A record in JSON as an element of the array, one level of indent in:
// the object's lines indented by two more blanks (none of its strings
// holds a line break of its own: JSON escapes them).
std::string JsonElement(const Record& record) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : record) object[key] = value;
  // JSON holds only UTF-8: a byte outside it (a file name can hold any)
  // becomes U+FFFD.
  const std::string text =
      object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::string indented = "  ";
  for (const char c : text) {
    indented += c;
    if (c == '\n') indented += "  ";
  }
  return indented;
}

FormattedRecord Formatted(Format format, const Record& record) {
  FormattedRecord formatted;
  if (format == Format::kJson) {
    formatted.text = JsonElement(record);
    return formatted;
  }
  // The table is read on a terminal: no text from a drawing or a file
  // name may act on it. CSV keeps the texts exactly, for programs.
  std::vector<std::string> cells;
  for (const auto& field : record) {
    std::string text = CellText(field.second);
    cells.push_back(format == Format::kTable ? links::Escaped(text) : std::move(text));
  }
  if (format == Format::kCsv) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) formatted.text += ',';
      formatted.text += CsvCell(cells[i]);
    }
    formatted.text += "\r\n";
    return formatted;
  }
  for (const std::string& cell : cells) formatted.widths.push_back(DisplayWidth(cell));
  formatted.text = CellSpool::Bytes(cells);
  return formatted;
}

}  // namespace

FormattedRecord RecordFormat::Of(const report::LinkRow& row) const {
  return Formatted(format_, RecordOf(row, records_ == Records::kCheckedRows));
}

FormattedRecord RecordFormat::Of(const report::RelinkChange& change) const {
  return Formatted(format_, RecordOf(change));
}

class RecordWriter::Impl {
 public:
  Impl(std::ostream& out, Format format, std::size_t width, Records records)
      : out_(out),
        format_(format),
        width_(width),
        header_(HeaderOf(records)),
        record_format_(format, records) {
    widest_.assign(header_.size(), 0);
  }

  const RecordFormat& Formats() const { return record_format_; }

  void Add(const FormattedRecord& record) {
    if (format_ == Format::kJson) {
      out_ << (started_ ? ",\n" : "[\n") << record.text;
      started_ = true;
    } else if (format_ == Format::kCsv) {
      StartCsv();
      out_ << record.text;
    } else {
      for (std::size_t i = 0; i < record.widths.size() && i < widest_.size(); ++i) {
        widest_[i] = std::max(widest_[i], record.widths[i]);
      }
      spool_.AppendBytes(record.text);
    }
  }

  void Finish() {
    if (format_ == Format::kJson) {
      out_ << (started_ ? "\n]\n" : "[]\n");
    } else if (format_ == Format::kCsv) {
      StartCsv();
    } else {
      const std::vector<std::string> titles = TitlesOf(header_);
      const TableShape shape = ShapeOfTable(titles, widest_, width_);
      out_ << TableHead(shape, titles);
      std::size_t index = 0;
      spool_.Replay([&](const std::vector<std::string>& cells) {
        out_ << TableRow(shape, titles, cells, index++);
      });
    }
  }

 private:
  void StartCsv() {
    if (started_) return;
    for (std::size_t i = 0; i < header_.size(); ++i) out_ << (i ? "," : "") << header_[i];
    out_ << "\r\n";
    started_ = true;
  }

  std::ostream& out_;
  Format format_;
  std::size_t width_;
  std::vector<std::string> header_;
  RecordFormat record_format_;
  bool started_ = false;             // CSV: the header is written; JSON: the "["
  std::vector<std::size_t> widest_;  // table: each column's widest cell so far
  CellSpool spool_;                  // table: the cells, until Finish
};

RecordWriter::RecordWriter(std::ostream& out, Format format, std::size_t width, Records records)
    : impl_(std::make_unique<Impl>(out, format, width, records)) {}

RecordWriter::~RecordWriter() = default;

void RecordWriter::Add(const report::LinkRow& row) { impl_->Add(impl_->Formats().Of(row)); }

void RecordWriter::Add(const report::RelinkChange& change) {
  impl_->Add(impl_->Formats().Of(change));
}

void RecordWriter::Add(const FormattedRecord& record) { impl_->Add(record); }

void RecordWriter::Finish() { impl_->Finish(); }

std::size_t TableWidth(const Options& options) {
  return options.width.value_or(platform::services::StandardOutputWidth().value_or(0));
}

void WriteRows(std::ostream& out, Format format, std::size_t width,
               const std::vector<report::LinkRow>& rows, bool checked) {
  RecordWriter writer(out, format, width, checked ? Records::kCheckedRows : Records::kRows);
  for (const report::LinkRow& row : rows) writer.Add(row);
  writer.Finish();
}

void WriteChanges(std::ostream& out, Format format, std::size_t width,
                  const std::vector<report::RelinkChange>& changes) {
  RecordWriter writer(out, format, width, Records::kChanges);
  for (const report::RelinkChange& change : changes) writer.Add(change);
  writer.Finish();
}

}  // namespace tsqlinks
