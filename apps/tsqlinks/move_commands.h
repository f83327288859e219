// SPDX-License-Identifier: Apache-2.0
#pragma once
// tsqlinks mv and rename-sheet: a drawing moved to another file, or one of
// its sheets renamed, with every link of a set that opened it rewritten so
// that it opens it still.
#include <ostream>

#include "apps/tsqlinks/options.h"

namespace tsqlinks {

// Moves options.paths[0] to options.paths[1] and rewrites the links of the
// set (options.set, else the working folder) that opened it, and the
// relative links of the moved drawing itself. Every change is planned
// before anything is written; a change that cannot be made writes nothing.
// Each file is written whole (a temporary file renamed over it), so a run
// that stops midway leaves each file old or new, and running it again
// finishes it. Without options.write, lists the changes only.
int RunMove(const Options& options, std::ostream& out, std::ostream& err);

// Renames the sheet options.paths[1] of the drawing options.paths[0] to
// options.paths[2] and rewrites the sheet entries of the set that opened
// it, on the same terms as RunMove.
int RunRenameSheet(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace tsqlinks
