// SPDX-License-Identifier: Apache-2.0
#pragma once
// Drawings worked on by several processes at once, their results taken in
// the order of the drawings. Each worker process makes its own substitute
// host (nothing of a host is shared between processes), reads every
// jobs-th drawing and hands each result back through a pipe; the process
// that started them takes the results one at a time, in order, so that
// the output is the same whatever the number of processes, and holds no
// more than the result it takes.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "apps/tsqlinks/drawing_result.h"

namespace tsqlinks {

// The work on one drawing, in whichever process does it.
using DrawingWork = std::function<DrawingResult(const std::string& drawing)>;
// Makes one process's work, once in each process (its host among it).
using WorkMaker = std::function<DrawingWork()>;
// Takes the result of drawings[index]; called for each drawing in turn.
using ResultTaker = std::function<void(std::size_t index, DrawingResult result)>;

// Works on `drawings` in at most `jobs` processes (one: in this process,
// as do builds without processes of their own), each result handed to
// `take` in the order of `drawings`. A failure that ends the work on a
// drawing (an exception, a worker process that ends before its result is
// whole) is that drawing's result, failed, with a message naming it; the
// other drawings are still done.
void ForEachDrawing(const std::vector<std::string>& drawings, std::size_t jobs,
                    const WorkMaker& make, const ResultTaker& take);

// What -j means when not given: every processor this process may run on.
std::size_t ProcessorCount();

// The work on one drawing with its failure caught: an exception becomes a
// failed result with its message.
DrawingResult Guarded(const DrawingWork& work, const std::string& drawing);

}  // namespace tsqlinks
