// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <ostream>

#include "apps/tsqlinks/options.h"

namespace tsqlinks {

// Runs `options` over its drawings in a substitute host of its own: the
// output on `out`, errors and progress on `err` (progress only when
// `err_is_terminal` or for many drawings). Returns the exit code. A drawing
// that cannot be read is named on `err` and the others are still done.
int Run(const Options& options, std::ostream& out, std::ostream& err, bool err_is_terminal);

}  // namespace tsqlinks
