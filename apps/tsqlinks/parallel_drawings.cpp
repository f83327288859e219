// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/parallel_drawings.h"

#include <exception>

#include "apps/tsqlinks/drawing_files.h"
#include "report/failure_text.h"

namespace tsqlinks {

// Lets a run outlast a drawing whose work throws a std::exception: the in-process loop and the
// forked workers both call through here, then go on.
DrawingResult Guarded(const DrawingWork& work, const std::string& drawing) {
  try {
    return work(drawing);
  } catch (const std::exception& failure) {
    // Starts empty, so rows the work had gathered before it threw are dropped.
    DrawingResult result;
    result.failed = true;
    result.messages.push_back(DisplayPath(drawing) + ": " + report::FailureText(failure));
    return result;
  }
}

}  // namespace tsqlinks
