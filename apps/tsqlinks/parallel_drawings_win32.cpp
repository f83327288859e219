// SPDX-License-Identifier: Apache-2.0
// Windows: the drawings are worked on in this process, one after another
// (-j is taken, and has no effect).
#include <thread>

#include "apps/tsqlinks/parallel_drawings.h"

namespace tsqlinks {

void ForEachDrawing(const std::vector<std::string>& drawings, std::size_t /*jobs*/,
                    const WorkMaker& make, const ResultTaker& take) {
  if (drawings.empty()) return;
  const DrawingWork work = make();
  for (std::size_t i = 0; i < drawings.size(); ++i) take(i, Guarded(work, drawings[i]));
}

std::size_t ProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
}

}  // namespace tsqlinks
