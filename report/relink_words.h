// SPDX-License-Identifier: Apache-2.0
#pragma once
// A relink change in the words a user knows from the object's menu: the
// link it moves, by the name the menu shows (no storage names, no default
// marker), and which part of that link moves: its target, or the sheet
// entry that says which sheet following it opens.
#include <string>
#include <string_view>
#include <vector>

#include "report/link_report.h"
#include "report/relink.h"

namespace report {

enum class ChangedPart {
  kTarget,      // the link's target
  kSheetEntry,  // the entry naming the sheet a drawing link opens
};

struct ChangeWords {
  // The link's name as its object's menu shows it; "" when no link of the
  // object has the target the change moves.
  std::string link;
  ChangedPart part = ChangedPart::kTarget;
};

// The words for `change`, found in `links`: the report of the change's
// drawing (ReadLinks, with the same object names) read before the change
// was written.
ChangeWords WordsOf(const RelinkChange& change, const std::vector<LinkRow>& links);

// "target" or "sheet entry".
std::string_view PartName(ChangedPart part);

}  // namespace report
