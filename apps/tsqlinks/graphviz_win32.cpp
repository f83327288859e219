#include "apps/tsqlinks/graphviz.h"

namespace tsqlinks {

// On Windows the picture is left to the user's own Graphviz: the DOT text
// is what tsqlinks writes there.
std::string RenderSvg(const std::string& /*dot_text*/) {
  throw GraphvizError(
      "graph --format svg is not made on Windows; write the graph with --format dot and lay it "
      "out with Graphviz's dot -Tsvg");
}

}  // namespace tsqlinks
