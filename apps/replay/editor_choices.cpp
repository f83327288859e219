// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/editor_choices.h"

#include <algorithm>

#include "apps/replay/text_format.h"

namespace replay {

// Checks what a select step asks for against what the dialog offers and turns it into zero-based
// positions. Both functions either return a complete result or throw StepFailure, so no partial
// choice comes back.
std::vector<std::size_t> RowsToSelect(const SelectRowsStep& step, std::size_t row_count,
                                      bool multiple_selection) {
  std::vector<std::size_t> rows;
  for (std::int32_t row : step.rows) {
    if (static_cast<std::size_t>(row) > row_count) {
      throw StepFailure("lvwLinks has no row " + std::to_string(row) + " (it has " +
                        std::to_string(row_count) + ")");
    }
    // Script rows count from 1: in a list of three, row 3 becomes 2 and row 4 is refused above.
    // Rows must be at least 1, as the subtraction is unsigned.
    rows.push_back(static_cast<std::size_t>(row) - 1);
  }
  if (rows.size() > 1 && !multiple_selection) {
    throw StepFailure("lvwLinks takes one row at a time (single selection)");
  }
  return rows;
}

std::size_t EntryToPick(const SelectSheetStep& step, const std::vector<std::string>& entries) {
  // Takes the first exact match, so of two equal entries the earlier one is picked.
  auto found = std::find(entries.begin(), entries.end(), step.entry);
  if (found == entries.end()) {
    std::string listed;
    for (const std::string& entry : entries) listed += (listed.empty() ? "" : ", ") + Quoted(entry);
    throw StepFailure("cboSheets has no entry " + Quoted(step.entry) + " (it has " +
                      (listed.empty() ? std::string("none") : listed) + ")");
  }
  return static_cast<std::size_t>(found - entries.begin());
}

}  // namespace replay
