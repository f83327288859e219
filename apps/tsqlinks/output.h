#pragma once
// The rows of tsqlinks as a table for people, CSV or JSON for programs.
#include <ostream>
#include <vector>

#include "apps/tsqlinks/options.h"
#include "report/link_report.h"
#include "report/relink.h"

namespace tsqlinks {

// The report's rows; with `checked` also each row's status and reasons.
// Paths are shown as DisplayPath gives them.
void WriteRows(std::ostream& out, Format format, const std::vector<report::LinkRow>& rows,
               bool checked);

// The changes of a relink, one row each.
void WriteChanges(std::ostream& out, Format format,
                  const std::vector<report::RelinkChange>& changes);

}  // namespace tsqlinks
