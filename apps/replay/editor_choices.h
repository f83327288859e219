// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the link editor's `select` steps choose, checked against what the
// dialog offers, the same whichever program shows the dialog.
#include <cstddef>
#include <string>
#include <vector>

#include "apps/replay/script.h"
#include "apps/replay/step_failure.h"

namespace replay {

// The list rows (0-based) a `select lvwLinks` step clicks; throws
// StepFailure for a row the list does not have (it has `row_count`) or for
// several rows of a single-selection list.
std::vector<std::size_t> RowsToSelect(const SelectRowsStep& step, std::size_t row_count,
                                      bool multiple_selection);

// The entry (0-based) of `entries` a `select cboSheets` step picks; throws
// StepFailure, listing the entries, when it is not among them.
std::size_t EntryToPick(const SelectSheetStep& step, const std::vector<std::string>& entries);

}  // namespace replay
