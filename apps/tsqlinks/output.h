#pragma once
// The rows of tsqlinks as a table for people, CSV or JSON for programs.
#include <cstddef>
#include <ostream>
#include <vector>

#include "apps/tsqlinks/options.h"
#include "report/link_report.h"
#include "report/relink.h"

namespace tsqlinks {

// The columns a table of `options` fits in: --width, else the terminal's
// width when stdout is a terminal, else 0 (no limit).
std::size_t TableWidth(const Options& options);

// The report's rows; with `checked` also each row's status and reasons.
// Paths are shown as DisplayPath gives them. A table fits in `width`
// columns (0: no limit; LayOutTable).
void WriteRows(std::ostream& out, Format format, std::size_t width,
               const std::vector<report::LinkRow>& rows, bool checked);

// The changes of a relink, one row each.
void WriteChanges(std::ostream& out, Format format, std::size_t width,
                  const std::vector<report::RelinkChange>& changes);

}  // namespace tsqlinks
