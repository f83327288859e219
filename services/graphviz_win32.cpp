// SPDX-License-Identifier: Apache-2.0
#include "services/graphviz.h"

namespace platform::services {

// On Windows the picture is left to the user's own Graphviz: the DOT text
// is what the programs write there.
std::string RenderSvg(const std::string& /*dot_text*/) {
  throw GraphvizError(GraphvizError::Kind::kUnsupported,
                      "pictures are not laid out on Windows; lay the DOT text out with "
                      "Graphviz's dot -Tsvg");
}

}  // namespace platform::services
