// SPDX-License-Identifier: Apache-2.0
#pragma once
// Lays a DOT graph out as SVG with Graphviz's dot program: tsqlinks' graph
// and the viewer's link map.
#include <stdexcept>
#include <string>

namespace platform::services {

// Why a picture could not be made.
class GraphvizError : public std::runtime_error {
 public:
  enum class Kind {
    kMissing,      // there is no dot program to run
    kUnsupported,  // pictures are not made on this system
    kFailed,       // dot ran and failed, or could not be run
  };
  GraphvizError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind Why() const { return kind_; }

 private:
  Kind kind_;
};

// The SVG that `dot -Tsvg` makes of `dot_text`. The text goes to dot in a
// temporary file and the picture comes back in another, so neither side
// waits on a full pipe; no shell is involved. Throws GraphvizError.
std::string RenderSvg(const std::string& dot_text);

}  // namespace platform::services
