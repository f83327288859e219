#include "apps/tsqlinks/output.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/tsqlinks/drawing_files.h"
#include "apps/tsqlinks/table_layout.h"
#include "links/text.h"
#include "platform/posix/terminal_width.h"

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

void Write(std::ostream& out, Format format, std::size_t width, const std::vector<Record>& records,
           const std::vector<std::string>& header) {
  if (format == Format::kJson) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const Record& record : records) {
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      for (const auto& [key, value] : record) object[key] = value;
      all.push_back(std::move(object));
    }
    // JSON holds only UTF-8: a byte outside it (a file name can hold any)
    // becomes U+FFFD.
    out << all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return;
  }
  // The table is read on a terminal: no text from a drawing or a file
  // name may act on it. CSV keeps the texts exactly, for programs.
  const bool escape = format == Format::kTable;
  std::vector<std::vector<std::string>> cells;
  for (const Record& record : records) {
    std::vector<std::string> line;
    for (const auto& field : record) {
      std::string text = CellText(field.second);
      line.push_back(escape ? links::Escaped(text) : std::move(text));
    }
    cells.push_back(std::move(line));
  }
  if (format == Format::kCsv) {
    for (std::size_t i = 0; i < header.size(); ++i) out << (i ? "," : "") << header[i];
    out << "\r\n";
    for (const auto& line : cells) {
      for (std::size_t i = 0; i < line.size(); ++i) out << (i ? "," : "") << CsvCell(line[i]);
      out << "\r\n";
    }
    return;
  }
  std::vector<std::string> titles;
  for (const std::string& title : header) {
    std::string upper = title;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
      return c == '_' ? ' ' : static_cast<char>(std::toupper(c));
    });
    titles.push_back(upper);
  }
  out << LayOutTable(titles, cells, width);
}

std::vector<std::string> HeaderOf(const Record& record) {
  std::vector<std::string> header;
  for (const auto& field : record) header.push_back(field.first);
  return header;
}

}  // namespace

std::size_t TableWidth(const Options& options) {
  return options.width.value_or(platform::posix::StandardOutputWidth().value_or(0));
}

void WriteRows(std::ostream& out, Format format, std::size_t width,
               const std::vector<report::LinkRow>& rows, bool checked) {
  std::vector<Record> records;
  for (const report::LinkRow& row : rows) records.push_back(RecordOf(row, checked));
  Write(out, format, width, records, HeaderOf(RecordOf(report::LinkRow{}, checked)));
}

void WriteChanges(std::ostream& out, Format format, std::size_t width,
                  const std::vector<report::RelinkChange>& changes) {
  std::vector<Record> records;
  for (const report::RelinkChange& change : changes) records.push_back(RecordOf(change));
  Write(out, format, width, records, HeaderOf(RecordOf(report::RelinkChange{})));
}

}  // namespace tsqlinks
