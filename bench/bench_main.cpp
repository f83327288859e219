// SPDX-License-Identifier: Apache-2.0
// Runs every benchmark (Google Benchmark's own options apply: a filter,
// repetitions, the output format), then prints two tables: each operation
// beside its floor with the ratio and the host calls against the fewest
// the behaviour needs, and how each operation's cost grows with its work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

struct Result {
  std::vector<double> seconds;  // per iteration, one entry per repetition
  double calls = -1.0;
  double fewest = -1.0;
  std::map<std::string, double> counters;  // every counter of the last run, by name
  std::string error;

  double Median() const {
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  }
};

// Prints as the console reporter does and keeps each run's time and counters.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Counters go beside each time rather than in columns, which would
  // repeat the header wherever a floor (without counters) follows.
  CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      Result& result = results[run.run_name.function_name];
      if (run.error_occurred) {
        result.error = run.error_message;
        continue;
      }
      // The machine is shared: time spent waiting for a processor is not
      // the operation's. Opening and saving also wait on the disk, which
      // is theirs, and the whole run is another process, so they are timed
      // by the clock; the rest by the processor time of the thread.
      const std::string& name = run.run_name.function_name;
      const bool waits_on_disk =
          name.rfind("Open", 0) == 0 || name.rfind("Save", 0) == 0 || name.rfind("Run", 0) == 0;
      const double spent = waits_on_disk ? run.real_accumulated_time : run.cpu_accumulated_time;
      result.seconds.push_back(spent / static_cast<double>(run.iterations));
      if (auto calls = run.counters.find("calls"); calls != run.counters.end()) {
        result.calls = calls->second.value;
      }
      if (auto fewest = run.counters.find("fewest"); fewest != run.counters.end()) {
        result.fewest = fewest->second.value;
      }
      for (const auto& [counter, value] : run.counters) result.counters[counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Result> results;
};

std::string Time(double seconds) {
  char text[32];
  if (seconds < 1e-6) {
    std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  } else if (seconds < 1e-3) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else if (seconds < 1.0) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  }
  return text;
}

std::string Megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
  return text;
}

// The counter `name` of `result`, or 0 when it has none.
double CounterOf(const Result& result, const std::string& name) {
  auto found = result.counters.find(name);
  return found == result.counters.end() ? 0.0 : found->second;
}

std::string Count(double value) {
  if (value < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string Name(const bench::TableRow& row, const char* side) {
  return row.key + "/" + row.unit + ":" + std::to_string(row.work) + "/" + side;
}

// The per-call cost of the host's object model against the model itself,
// measured by the "Call" row: what a gap between an operation and its
// floor comes to when its host calls explain it.
struct CallCost {
  double seconds = 0.0;  // of one call, beyond the same question on the model
  bool known = false;
};

// What a missed ratio is made of: the gap to the floor, and how much of it
// the operation's host calls account for at the measured cost of a call.
std::string RatioCause(const Result& command, const Result& floor, const CallCost& call) {
  const double gap = command.Median() - floor.Median();
  std::string cause = "gap " + Time(gap);
  if (call.known && command.calls > 0) {
    const double calls = command.calls * call.seconds;
    char text[160];
    std::snprintf(text, sizeof text,
                  "; %s host calls at %.1f ns each beyond the model: %s (%.0f%%)",
                  Count(command.calls).c_str(), call.seconds * 1e9, Time(calls).c_str(),
                  gap > 0 ? 100.0 * calls / gap : 0.0);
    cause += text;
  }
  return cause;
}

// Every goal a row has: opening and saving within 1.3 times their floor;
// highlighting and conversion within 1.5; a tick within 1.5 at 1 and 1,000
// links; a move on the million-object drawing under 0.1 ms; session start
// beside a sheet of a million objects as fast as on its own sheet alone
// (its ratio to its floor within 1.5 times the sheet's alone); no more host
// calls than the fewest. Misses are
// returned with their cause in `misses`.
std::string Verdict(const bench::TableRow& row, const Result& command, const Result& floor,
                    double ratio, const std::map<std::string, Result>& results,
                    const CallCost& call, std::vector<std::string>& misses) {
  std::string verdict;
  auto add = [&](const std::string& part) { verdict += (verdict.empty() ? "" : ", ") + part; };
  auto miss = [&](const std::string& part, const std::string& cause) {
    add(part);
    misses.push_back(row.title + " (" + std::to_string(row.work) + " " + row.unit + "): " + part +
                     ": " + cause);
  };
  auto ratio_goal = [&](double goal) {
    char text[48];
    std::snprintf(text, sizeof text, "ratio %.2f > %.1f", ratio, goal);
    if (ratio <= goal) {
      add("ratio met");
    } else {
      miss(text, RatioCause(command, floor, call));
    }
  };
  // A memory figure against its goal, as a multiple of what it is measured
  // against; a figure not measured is a miss.
  auto memory_goal = [&](const char* what, double bytes, double of_bytes, const char* of,
                         double goal) {
    char text[160];
    if (bytes <= 0 || of_bytes <= 0) {
      std::snprintf(text, sizeof text, "%s not measured", what);
      miss(text, "the child process that measures it failed");
      return;
    }
    const double times = bytes / of_bytes;
    std::snprintf(text, sizeof text, "%s %s = %.2f x %s", what, Megabytes(bytes).c_str(), times,
                  of);
    if (times <= goal) {
      add(text);
    } else {
      char cause[200];
      std::snprintf(cause, sizeof cause, "more than %.1f times %s (%s)", goal, of,
                    Megabytes(of_bytes).c_str());
      miss(text, cause);
    }
  };
  if (row.key == "Open" || row.key == "OpenLinks" || row.key == "Save") ratio_goal(1.3);
  if (row.key == "Open") {
    const double model = CounterOf(command, "model_bytes");
    char text[96];
    std::snprintf(text, sizeof text, "model %s, peak while reading %.2f x the model",
                  Megabytes(model).c_str(), CounterOf(command, "open_peak_bytes") / model);
    add(text);
  }
  if (row.key == "Save") {
    memory_goal("peak while saving", CounterOf(command, "save_peak_bytes"),
                CounterOf(command, "drawing_bytes"), "the open drawing", 1.2);
  }
  if (row.key == "Run") {
    if (ratio <= 1.5) {
      add("ratio met");
    } else {
      // The floor has no process to start: tsqhost's time on a small
      // drawing is what starting, loading and ending take.
      char text[48];
      std::snprintf(text, sizeof text, "ratio %.2f > 1.5", ratio);
      miss(text, RatioCause(command, floor, call) +
                     "; tsqhost's start and end on a small drawing " +
                     Time(CounterOf(command, "own_seconds")));
    }
    // Beyond what tsqhost takes on a small drawing. While the file is read,
    // its bytes and the parser's index of them are held beside the model.
    const double peak = CounterOf(command, "peak_bytes");
    const double own = CounterOf(command, "own_peak_bytes");
    char what[96];
    std::snprintf(what, sizeof what, "tsqhost's peak %s, %s on a small drawing: beyond it",
                  Megabytes(peak).c_str(), Megabytes(own).c_str());
    memory_goal(what, own > 0 ? std::max(peak - own, 1.0) : 0.0, CounterOf(command, "model_bytes"),
                "the model", 2.0);
  }
  if (row.key == "Highlight" || row.key == "HighlightFirst" || row.key == "Convert") {
    ratio_goal(1.5);
  }
  if ((row.key == "TickSmall" || row.key == "TickLarge") && (row.work == 1 || row.work == 1000)) {
    ratio_goal(1.5);
  }
  if (row.key == "Move" && row.work == 1'000'000) {
    if (command.Median() < 1e-4) {
      add("under 0.1 ms");
    } else {
      miss("slower than 0.1 ms", "the move took " + Time(command.Median()));
    }
  }
  if (row.key == "StartBesideBigSheet") {
    // Against the start on the same sheet alone, each over its own floor:
    // reading the big sheet leaves caches and the allocator colder for the
    // floor as much as for the command, which the ratios take out.
    const std::string alone_name = "Start/objects:" + std::to_string(row.work);
    auto alone = results.find(alone_name + "/command");
    auto alone_floor = results.find(alone_name + "/floor");
    if (alone != results.end() && alone_floor != results.end() && !alone->second.seconds.empty() &&
        !alone_floor->second.seconds.empty()) {
      const double alone_ratio = alone->second.Median() / alone_floor->second.Median();
      const double beside = ratio / alone_ratio;
      char text[96];
      std::snprintf(text, sizeof text, "ratio %.2f against %.2f on the sheet alone", ratio,
                    alone_ratio);
      if (beside <= 1.5) {
        add(std::string("independent (") + text + ")");
      } else {
        miss(std::string("depends on the other sheet: ") + text,
             "the start took " + Time(command.Median()) + " against " +
                 Time(alone->second.Median()) + " alone");
      }
    }
  }
  if (command.fewest >= 0) {
    if (command.calls <= command.fewest) {
      add("calls met");
    } else {
      miss("extra host calls", Count(command.calls) + " against " + Count(command.fewest));
    }
  }
  return verdict;
}

CallCost MeasuredCallCost(const std::map<std::string, Result>& results) {
  CallCost cost;
  for (const bench::TableRow& row : bench::RegisteredRows()) {
    if (row.key != "Call") continue;
    auto command = results.find(Name(row, "command"));
    auto floor = results.find(Name(row, "floor"));
    if (command == results.end() || floor == results.end() || command->second.seconds.empty() ||
        floor->second.seconds.empty()) {
      continue;
    }
    cost.seconds = command->second.Median() - floor->second.Median();
    cost.known = true;
  }
  return cost;
}

void PrintPairs(const std::map<std::string, Result>& results, std::vector<std::string>& misses) {
  const CallCost call = MeasuredCallCost(results);
  std::printf("\n%-52s %14s %11s %11s %8s %11s %11s  %s\n", "operation", "work", "command", "floor",
              "ratio", "host calls", "fewest", "goals");
  for (const bench::TableRow& row : bench::RegisteredRows()) {
    auto command = results.find(Name(row, "command"));
    auto floor = results.find(Name(row, "floor"));
    if (command == results.end() || floor == results.end()) continue;
    const std::string work = std::to_string(row.work) + " " + row.unit;
    if (!command->second.error.empty() || !floor->second.error.empty() ||
        command->second.seconds.empty() || floor->second.seconds.empty()) {
      std::printf("%-52s %14s  failed: %s%s\n", row.title.c_str(), work.c_str(),
                  command->second.error.c_str(), floor->second.error.c_str());
      misses.push_back(row.title + " (" + work + "): failed: " + command->second.error +
                       floor->second.error);
      continue;
    }
    const double ratio = command->second.Median() / floor->second.Median();
    const std::string verdict =
        Verdict(row, command->second, floor->second, ratio, results, call, misses);
    std::printf("%-52s %14s %11s %11s %7.2fx %11s %11s  %s\n", row.title.c_str(), work.c_str(),
                Time(command->second.Median()).c_str(), Time(floor->second.Median()).c_str(), ratio,
                Count(command->second.calls).c_str(), Count(command->second.fewest).c_str(),
                verdict.c_str());
  }
}

// For each operation measured at several sizes: the time per unit of work
// and the growth exponent from the previous size (log of the time ratio
// over log of the work ratio: 1 is linear, 2 quadratic, 0 constant); and
// from the smallest size to the largest, which must be at most 1.1 (linear
// in the operation's own work) except for GetUniqueName, quadratic in its
// taken names by its behaviour.
void PrintGrowth(const std::map<std::string, Result>& results, std::vector<std::string>& misses) {
  std::printf("\n%-52s %14s %11s %13s %9s  %s\n", "growth of the command's cost", "work", "command",
              "per unit", "exponent", "smallest to largest");
  std::map<std::string, std::pair<double, double>> previous;  // key: work, seconds
  std::map<std::string, std::pair<double, double>> smallest;
  std::map<std::string, double> smallest_floor;  // key: the floor's seconds at the smallest size
  for (const bench::TableRow& row : bench::RegisteredRows()) {
    auto command = results.find(Name(row, "command"));
    if (command == results.end() || command->second.seconds.empty()) continue;
    const double seconds = command->second.Median();
    auto floor = results.find(Name(row, "floor"));
    const double floor_seconds =
        floor == results.end() || floor->second.seconds.empty() ? 0.0 : floor->second.Median();
    const double work = static_cast<double>(row.work);
    std::string exponent;
    std::string overall;
    if (auto last = previous.find(row.key); last != previous.end()) {
      char text[16];
      std::snprintf(text, sizeof text, "%.2f",
                    std::log(seconds / last->second.second) / std::log(work / last->second.first));
      exponent = text;
      const auto& first = smallest[row.key];
      const double whole = std::log(seconds / first.second) / std::log(work / first.first);
      char whole_text[64];
      std::snprintf(whole_text, sizeof whole_text, "%.2f", whole);
      overall = whole_text;
      if (row.key != "UniqueName") {
        if (whole <= 1.1) {
          overall += " linear";
        } else {
          overall += " NOT LINEAR";
          // The floor's growth over the same sizes tells the command's own
          // growth from that of the work it shares with the floor.
          std::string cause;
          const double first_floor = smallest_floor[row.key];
          if (first_floor > 0.0 && floor_seconds > 0.0) {
            char floor_text[96];
            std::snprintf(floor_text, sizeof floor_text, "; its floor grows with exponent %.2f",
                          std::log(floor_seconds / first_floor) / std::log(work / first.first));
            cause = floor_text;
          }
          misses.push_back(row.title + ": grows with exponent " + whole_text + " from " +
                           Count(first.first) + " to " + Count(work) + " " + row.unit + " (" +
                           Time(first.second) + " to " + Time(seconds) + ")" + cause);
        }
      }
    } else {
      smallest[row.key] = {work, seconds};
      smallest_floor[row.key] = floor_seconds;
    }
    previous[row.key] = {work, seconds};
    std::printf("%-52s %14s %11s %13s %9s  %s\n", row.title.c_str(),
                (std::to_string(row.work) + " " + row.unit).c_str(), Time(seconds).c_str(),
                Time(seconds / work).c_str(), exponent.c_str(), overall.c_str());
  }
}

void PrintMisses(const std::vector<std::string>& misses) {
  if (misses.empty()) {
    std::printf("\nEvery goal met.\n");
    return;
  }
  std::printf("\nGoals missed (%zu):\n", misses.size());
  for (const std::string& miss : misses) std::printf("- %s\n", miss.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::RunMemoryProbe(argc, argv)) return 0;
  if (bench::RunFreshProbe(argc, argv)) return 0;
  bench::RegisterPointerBenchmarks();
  bench::RegisterHighlightBenchmarks();
  bench::RegisterConversionBenchmarks();
  bench::RegisterLinkNameBenchmarks();
  bench::RegisterFileBenchmarks();
  bench::RegisterStartBenchmarks();
  bench::RegisterEditBenchmarks();
  bench::RegisterFollowBenchmarks();
  bench::RegisterCallBenchmarks();
  bench::RegisterHitIndexBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::vector<std::string> misses;
  PrintPairs(reporter.results, misses);
  PrintGrowth(reporter.results, misses);
  PrintMisses(misses);
  benchmark::Shutdown();
  return 0;
}
