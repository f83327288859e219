// SPDX-License-Identifier: Apache-2.0
#include "report/relink_words.h"

#include "links/names.h"

namespace report {

ChangeWords WordsOf(const RelinkChange& change, const std::vector<LinkRow>& links) {
  ChangeWords words;
  // A sheet entry is named by the target of its link.
  const bool entry = change.set == links::kSheetEntrySetName;
  words.part = entry ? ChangedPart::kSheetEntry : ChangedPart::kTarget;
  const std::string& target = entry ? change.name_before : change.value_before;
  for (const LinkRow& row : links) {
    if (row.row != RowKind::kLink || row.drawing != change.drawing || row.sheet != change.sheet ||
        row.object != change.object || row.target != target) {
      continue;
    }
    // A link change names its own set; an entry belongs to a link of any.
    if (!entry && row.set != change.set) continue;
    words.link = row.name;
    break;
  }
  return words;
}

std::string_view PartName(ChangedPart part) {
  return part == ChangedPart::kSheetEntry ? "sheet entry" : "target";
}

}  // namespace report
