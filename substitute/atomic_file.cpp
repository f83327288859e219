// SPDX-License-Identifier: Apache-2.0
#include "substitute/atomic_file.h"

namespace substitute {

// Saves contents already in memory by passing them to the sink in one piece, through the producer
// overload.
void WriteFileAtomically(const std::string& path, std::string_view contents,
                         const AtomicWriteOptions& options) {
  WriteFileAtomically(
      path, [contents](const ByteSink& sink) { sink(contents); }, options);
}

}  // namespace substitute
