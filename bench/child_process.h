// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the benchmarks measure in processes of their own: a program run as a
// user runs it, with its time by the clock and its peak memory; and the
// memory figures of this process, which a probe started on its own reads.
#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct ProgramRun {
  bool exited = false;      // by itself, with status 0, before the deadline
  std::string problem;      // why not, when it did not
  double seconds = 0.0;     // by the clock, from start to end
  double peak_bytes = 0.0;  // the largest resident memory it had, as last seen
};

// Runs the program `arguments[0]` with the rest as its arguments, its output
// thrown away, and waits for it at most `deadline` (it is killed then).
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::seconds deadline);

// The file of a program beside this benchmark program.
std::string ProgramBeside(const std::string& name);

// Resident memory of this process (VmRSS), and its peak since it started or
// since ResetPeakMemory (VmHWM), in bytes; 0 when the system does not say.
double ResidentBytes();
double PeakResidentBytes();
void ResetPeakMemory();

}  // namespace bench
