// Runs every benchmark (Google Benchmark's own options apply: a filter,
// repetitions, the output format), then prints two tables: each operation
// beside its floor with the ratio and the host calls against the fewest
// the behaviour needs, and how each operation's cost grows with its work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>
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
      result.seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
      if (auto calls = run.counters.find("calls"); calls != run.counters.end()) {
        result.calls = calls->second.value;
      }
      if (auto fewest = run.counters.find("fewest"); fewest != run.counters.end()) {
        result.fewest = fewest->second.value;
      }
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

std::string Count(double value) {
  if (value < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string Name(const bench::TableRow& row, const char* side) {
  return row.key + "/" + row.unit + ":" + std::to_string(row.work) + "/" + side;
}

// The targets the table checks: highlighting and conversion within 1.5
// times their floor; a move or a tick on the million-object drawing under
// a tenth of a millisecond ("well under a millisecond"); no more host calls
// than the fewest.
std::string Verdict(const bench::TableRow& row, const Result& command, double ratio) {
  std::string verdict;
  auto add = [&](const std::string& part) { verdict += (verdict.empty() ? "" : ", ") + part; };
  if (row.key == "Highlight" || row.key == "Convert") {
    add(ratio <= 1.5 ? "ratio met" : "RATIO MISSED");
  }
  if (row.key == "MoveLarge" || row.key == "TickLarge") {
    add(command.Median() < 1e-4 ? "under 0.1 ms" : "SLOW");
  }
  if (command.fewest >= 0) add(command.calls <= command.fewest ? "calls met" : "EXTRA CALLS");
  return verdict;
}

void PrintPairs(const std::map<std::string, Result>& results) {
  std::printf("\n%-52s %14s %11s %11s %8s %11s %11s  %s\n", "operation", "work", "command",
              "floor", "ratio", "host calls", "fewest", "targets");
  for (const bench::TableRow& row : bench::RegisteredRows()) {
    auto command = results.find(Name(row, "command"));
    auto floor = results.find(Name(row, "floor"));
    if (command == results.end() || floor == results.end()) continue;
    const std::string work = std::to_string(row.work) + " " + row.unit;
    if (!command->second.error.empty() || !floor->second.error.empty() ||
        command->second.seconds.empty() || floor->second.seconds.empty()) {
      std::printf("%-52s %14s  failed: %s%s\n", row.title.c_str(), work.c_str(),
                  command->second.error.c_str(), floor->second.error.c_str());
      continue;
    }
    const double ratio = command->second.Median() / floor->second.Median();
    std::printf("%-52s %14s %11s %11s %7.2fx %11s %11s  %s\n", row.title.c_str(), work.c_str(),
                Time(command->second.Median()).c_str(), Time(floor->second.Median()).c_str(),
                ratio, Count(command->second.calls).c_str(),
                Count(command->second.fewest).c_str(),
                Verdict(row, command->second, ratio).c_str());
  }
}

// For each operation measured at several sizes: the time per unit of work
// and the growth exponent from the previous size (log of the time ratio
// over log of the work ratio): 1 is linear, 2 quadratic, 0 constant.
void PrintGrowth(const std::map<std::string, Result>& results) {
  std::printf("\n%-52s %14s %11s %13s %9s\n", "growth of the command's cost", "work", "command",
              "per unit", "exponent");
  std::map<std::string, std::pair<double, double>> previous;  // key: work, seconds
  for (const bench::TableRow& row : bench::RegisteredRows()) {
    auto command = results.find(Name(row, "command"));
    if (command == results.end() || command->second.seconds.empty()) continue;
    const double seconds = command->second.Median();
    const double work = static_cast<double>(row.work);
    std::string exponent = "";
    if (auto last = previous.find(row.key); last != previous.end()) {
      char text[16];
      std::snprintf(text, sizeof text, "%.2f",
                    std::log(seconds / last->second.second) / std::log(work / last->second.first));
      exponent = text;
    }
    previous[row.key] = {work, seconds};
    std::printf("%-52s %14s %11s %13s %9s\n", row.title.c_str(),
                (std::to_string(row.work) + " " + row.unit).c_str(), Time(seconds).c_str(),
                Time(seconds / work).c_str(), exponent.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterPointerBenchmarks();
  bench::RegisterHighlightBenchmarks();
  bench::RegisterConversionBenchmarks();
  bench::RegisterLinkNameBenchmarks();
  bench::RegisterFileBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPairs(reporter.results);
  PrintGrowth(reporter.results);
  benchmark::Shutdown();
  return 0;
}
