// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/graphviz.h"

namespace tsqlinks {

// Leaves the layout to the platform's RenderSvg and rewords the failures a user can work around.
// The reworded errors keep their kind, so a caller can still tell them apart by Why().
std::string RenderSvg(const std::string& dot_text) {
  try {
    return platform::services::RenderSvg(dot_text);
  } catch (const GraphvizError& error) {
    switch (error.Why()) {
      case GraphvizError::Kind::kMissing:
        throw GraphvizError(error.Why(),
                            "graph --format svg needs Graphviz's dot program (Debian's package "
                            "graphviz); --format dot writes the graph for it");
      case GraphvizError::Kind::kUnsupported:
        throw GraphvizError(error.Why(),
                            "graph --format svg is not made on Windows; write the graph with "
                            "--format dot and lay it out with Graphviz's dot -Tsvg");
      case GraphvizError::Kind::kFailed:
        break;
    }
    // Reached for kFailed: the error goes on unchanged, with its own text.
    throw;
  }
}

}  // namespace tsqlinks
