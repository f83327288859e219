#pragma once
// Lays a DOT graph out as SVG with Graphviz's dot program.
#include <stdexcept>
#include <string>

namespace tsqlinks {

// Why a picture could not be made: dot is missing, or failed.
class GraphvizError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The SVG that `dot -Tsvg` makes of `dot_text`. The text goes to dot in a
// temporary file and the picture comes back in another, so neither side
// waits on a full pipe; no shell is involved. Throws GraphvizError.
std::string RenderSvg(const std::string& dot_text);

}  // namespace tsqlinks
