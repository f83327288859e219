// SPDX-License-Identifier: Apache-2.0
#pragma once
// What reading (or relinking, or planning a move of) one drawing gave: its
// rows or changes and the messages it has for the user, as the process
// that read it hands them to the one that prints them, in bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/tsqlinks/output.h"
#include "report/link_report.h"
#include "report/relink.h"

namespace tsqlinks {

struct DrawingResult {
  bool opened = false;  // the drawing was read
  bool failed = false;  // something failed that makes the run's exit code 2
  // For stderr, in order, each a line as Say writes it.
  std::vector<std::string> messages;
  // The report's rows or a relink's changes, formatted for the output.
  std::vector<FormattedRecord> records;
  bool broken = false;  // a row has a problem
  // The report's rows as they are, where they are not printed but drawn
  // (their texts only: no host object travels).
  std::vector<report::LinkRow> rows;
  // Changes found, as they are (mv, rename-sheet).
  std::vector<report::RelinkChange> changes;
  // Why a change cannot be made (mv and rename-sheet), each with its place.
  std::vector<std::string> refusals;
  // relink: the drawing's changes were not all written (or, in a dry run,
  // would not be): a refusal or a failure.
  bool unsaved = false;
};

// `result` as bytes, and back. The rows' host objects (LinkRow::on_sheet,
// ::graphic) are left out. Decoding gives nothing for bytes that are not
// such a result.
std::string Encoded(const DrawingResult& result);
std::optional<DrawingResult> Decoded(std::string_view bytes);

}  // namespace tsqlinks
