// SPDX-License-Identifier: Apache-2.0
#pragma once
// A generated drawing set for the scale benchmark: drawings in nested
// folders, each with two sheets and objects carrying drawing links
// (relative, into another folder, absolute to one hub drawing), sheet
// entries, web and file links, a few of them broken.
#include <cstddef>
#include <string>
#include <vector>

namespace scale {

struct DrawingSet {
  std::vector<std::string> drawings;  // every drawing file, in the order written
  std::string hub;                    // the drawing every other one links to, absolute
  std::size_t bytes = 0;              // what the drawing files take together
};

// Writes `count` drawings of about `objects` objects each under `folder`
// (absolute), a hundred to a folder, two folder levels deep. Besides the
// first four objects' links, every `linked_every`-th object (0: none)
// carries a web link and a relative drawing link.
DrawingSet WriteDrawingSet(const std::string& folder, std::size_t count, std::size_t objects,
                           std::size_t linked_every = 0);

}  // namespace scale
