// SPDX-License-Identifier: Apache-2.0
#pragma once
// graph --format svg: the graph laid out by Graphviz's dot
// (platform::services::RenderSvg), with tsqlinks' own words for why it was
// not.
#include <string>

#include "services/graphviz.h"

namespace tsqlinks {

using platform::services::GraphvizError;

// The SVG of `dot_text`; throws GraphvizError saying what the user of
// tsqlinks can do instead.
std::string RenderSvg(const std::string& dot_text);

}  // namespace tsqlinks
