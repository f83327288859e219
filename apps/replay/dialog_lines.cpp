// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/dialog_lines.h"

#include "apps/replay/text_format.h"

namespace replay {

// Formats the link editor's state as keyed text lines and prints what changed between two such
// snapshots. The line builders return bare text, AddControlLine indents it and pairs it with a
// key, and PrintDialog compares the pairs by position. The heading must therefore be entry 0, and
// the controls must be added in the same order each time.
std::string DialogHeading(const std::string& caption, const std::string& panels, int width,
                          int height) {
  return "dialog " + Quoted(caption) + " panel " + panels + " size " + std::to_string(width) +
         "x" + std::to_string(height);
}

std::string TextFieldLine(const std::string& name, const std::string& text, std::size_t sel_start,
                          std::size_t sel_length) {
  return name + " " + Quoted(text) + " sel " + std::to_string(sel_start) + "+" +
         std::to_string(sel_length);
}

std::string ListLine(bool multiple_selection, bool has_rows) {
  return std::string("lvwLinks ") + (multiple_selection ? "multiple" : "single") + " selection" +
         (has_rows ? "" : ", no rows");
}

std::string ListRowKey(std::size_t row) { return "lvwLinks [" + std::to_string(row) + "]"; }

std::string ListRowLine(std::size_t row, const std::vector<std::string>& texts, bool selected) {
  // The key also opens the line, so a selected row 2 starts with lvwLinks [2] and ends with the
  // word selected.
  std::string line = ListRowKey(row);
  for (const std::string& text : texts) line += " " + Quoted(text);
  if (selected) line += " selected";
  return line;
}

std::string CheckBoxLine(module::CheckState state) {
  switch (state) {
    case module::CheckState::Unchecked:
      return "chkMakeDefault off";
    case module::CheckState::Checked:
      return "chkMakeDefault on";
    case module::CheckState::Grayed:
      return "chkMakeDefault grayed";
  }
  return "chkMakeDefault ?";
}

std::string ComboLine(const std::string& text, const std::vector<std::string>& entries) {
  std::string line = "cboSheets " + Quoted(text) + " entries";
  for (const std::string& entry : entries) line += " " + Quoted(entry);
  // Written without Quoted, which keeps an empty list apart from an entry whose text is none.
  if (entries.empty()) line += " none";
  return line;
}

void AddControlLine(DialogLines& lines, const std::string& key, const std::string& line) {
  lines.emplace_back(key, "  " + line);
}

void PrintDialog(Transcript& transcript, const DialogLines& now, const DialogLines* before) {
  // The order of the tests matters: front() is reached only when before exists and is not empty,
  // and equal sizes then mean that now is not empty either.
  bool whole = before == nullptr || before->empty() || before->size() != now.size() ||
               before->front() != now.front();
  // Equal sizes are not enough, as one control replaced by another keeps the count but changes a
  // key.
  for (std::size_t i = 0; !whole && i < now.size(); ++i) {
    whole = now[i].first != (*before)[i].first;
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Entry 0 is printed even when nothing changed, so changed lines keep their heading. If only
    // entry 3 of five differs, entries 0 and 3 are printed.
    if (whole || i == 0 || now[i] != (*before)[i]) transcript.Line(now[i].second);
  }
}

}  // namespace replay
