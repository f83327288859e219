// SPDX-License-Identifier: Apache-2.0
#pragma once
// A program run as a fresh process with every process it starts: its time
// by the clock and the memory of the whole tree, so that a program that
// spreads its work over processes is weighed with all of them.
#include <string>
#include <vector>

namespace scale {

struct TreeRun {
  int status = -1;  // the exit code; -1 when it did not exit by itself
  double seconds = 0.0;
  // The most the processes held together, as the sum of their proportional
  // set sizes (shared pages split between their sharers), sampled while it
  // ran.
  double tree_peak_bytes = 0.0;
  // The largest peak resident memory of one process of the tree (the
  // system's own figure for the finished child and its descendants).
  double largest_process_bytes = 0.0;
};

// Runs `arguments` (the program first) with stdout and stderr thrown away.
TreeRun RunTree(const std::vector<std::string>& arguments);

}  // namespace scale
