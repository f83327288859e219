// SPDX-License-Identifier: Apache-2.0
// tsq_fresh: every row of the verdict measured as a user gets it, each run
// a process of its own, on two cores, the best of several runs.
//
//   tsq_fresh [--runs N] [--cpus A,B] [--folder DIR]
//
// It pins itself (and so every process it starts) to two processors, the
// last two it may run on unless --cpus names others; has tsq_bench write
// the drawings (10,000, 100,000 and 1,000,000 objects) into DIR (a new
// temporary folder unless named); then starts, for each size, the program's
// side (tsq_bench --fresh ..., and tsqhost itself on an empty script) and
// the floor's (tsq_floor ...) in turn, N times each (5 unless named). Each
// process reports the seconds of the steps it timed; the whole run of
// tsqhost and of the floor's walk are timed from here, from start to end,
// with their peak memory and page faults as the system counts them for a
// finished child. Then it prints the table (before this round, now, the
// floor, the ratio, the goal and the verdict), the growth of each step from
// 10,000 to 1,000,000 objects, and every goal missed with what was
// measured beside it.
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  bool ok = false;
  std::string problem;
  double wall = 0.0;                    // by the clock, from start to end
  double peak = 0.0;                    // largest resident memory, bytes
  double minor_faults = 0;              // pages touched for the first time
  std::map<std::string, double> steps;  // what the process printed
};

// Starts `args` with its output read through a pipe; waits for it.
Run Start(const std::vector<std::string>& args) {
  Run run;
  int out[2];
  if (::pipe(out) != 0) {
    run.problem = "no pipe";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const Clock::time_point start = Clock::now();
  const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (failed != 0) {
    ::close(out[0]);
    run.problem = "cannot start " + args[0];
    return run;
  }
  std::string printed;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    printed.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.wall = std::chrono::duration<double>(Clock::now() - start).count();
  run.peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
  run.minor_faults = static_cast<double>(usage.ru_minflt);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok)
    run.problem = args[0] + " " + args[1] + " ended with status " + std::to_string(status);
  std::istringstream lines(printed);
  for (std::string name; lines >> name;) {
    double seconds = 0.0;
    if (lines >> seconds) run.steps[name] = seconds;
  }
  return run;
}

// The best (least) of each figure over the runs of one side.
struct Best {
  std::map<std::string, double> steps;
  double wall = 0.0, peak = 0.0, minor_faults = 0.0;
  std::string problem;
  bool any = false;

  void Add(const Run& run) {
    if (!run.ok) {
      problem = run.problem;
      return;
    }
    auto least = [&](double& kept, double value) { kept = any ? std::min(kept, value) : value; };
    least(wall, run.wall);
    least(peak, run.peak);
    least(minor_faults, run.minor_faults);
    for (const auto& [name, seconds] : run.steps) {
      auto found = steps.find(name);
      steps[name] = found == steps.end() ? seconds : std::min(found->second, seconds);
    }
    any = true;
  }
  double Step(const std::string& name) const {
    auto found = steps.find(name);
    return found == steps.end() ? -1.0 : found->second;
  }
};

// The command's side and the floor's side of one kind of run at one size.
struct Pair {
  Best command, floor;
};

void RunPair(Pair& pair, const std::vector<std::string>& command,
             const std::vector<std::string>& floor, int runs) {
  // In turn, so that a change in the machine's speed falls on both.
  for (int i = 0; i < runs; ++i) {
    pair.command.Add(Start(command));
    pair.floor.Add(Start(floor));
  }
}

std::string Time(double seconds) {
  char text[32];
  if (seconds < 0) return "-";
  if (seconds < 1e-6) {
    std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
  } else if (seconds < 1e-3) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else if (seconds < 1.0) {
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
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

std::string Fixed(double value, const char* format = "%.2f") {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

constexpr std::size_t kSizes[] = {10'000, 100'000, 1'000'000};

// One row of the table: a step of a kind of run, its goal, and the figures
// of the round before (at 1,000,000 objects, from the table).
struct Row {
  const char* title;
  const char* run;   // "session", "open", "save", "convert", "whole"
  const char* step;  // the step's name, or "wall" / "peak" for the whole run
  double goal;       // the ratio's goal; 0: none
  const char* before;
  const char* before_floor;
};

const Row kRows[] = {
    {"open (read into the model)", "open", "open", 1.3, "534 ms", "277 ms"},
    {"tsqhost, empty script (open, start, end)", "whole", "wall", 1.5, "690-750 ms", "224-308 ms"},
    {"save", "save", "save", 1.3, "211-258 ms", "218-220 ms"},
    {"first highlighting", "session", "highlight_first", 1.5, "110 ms", "24 ms"},
    {"later highlighting", "session", "highlight_later", 1.5, "48 ms", "18 ms"},
    {"first session start", "session", "start", 1.5, "75-95 ms", "11 ms"},
    {"restart", "session", "restart", 1.5, "29 ms", "11 ms"},
    {"session start converting every object", "convert", "convert", 1.5, "-", "-"},
    {"tick, 1,000 links", "session", "tick", 1.5, "3.5 us", "0.48 us"},
    {"first pointer move (makes the hit index)", "session", "move_first", 1.5, "62 ms", "32 ms"},
    {"later move", "session", "move_later", 0.0, "0.107 us", "-"},
    {"peak memory (tsqhost, empty script)", "whole", "peak", 1.2, "727 MB", "480 MB"},
};

double Figure(const Best& best, const Row& row) {
  if (std::string(row.step) == "wall") return best.any ? best.wall : -1.0;
  if (std::string(row.step) == "peak") return best.any ? best.peak : -1.0;
  return best.Step(row.step);
}

std::string Shown(const Row& row, double value) {
  return std::string(row.step) == "peak" ? (value < 0 ? "-" : Megabytes(value)) : Time(value);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<int> cpus;
  std::string folder;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--cpus") {
      std::stringstream list(argv[i + 1]);
      for (std::string cpu; std::getline(list, cpu, ',');) cpus.push_back(std::atoi(cpu.c_str()));
    } else if (option == "--folder") {
      folder = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: tsq_fresh [--runs N] [--cpus A,B] [--folder DIR]\n");
      return 2;
    }
  }

  // Two processors, inherited by every process started from here.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ::sched_getaffinity(0, sizeof allowed, &allowed);
  if (cpus.empty()) {
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && cpus.size() < 2; --cpu) {
      if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
    }
  }
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  for (int cpu : cpus) CPU_SET(cpu, &pinned);
  const bool pinned_ok = ::sched_setaffinity(0, sizeof pinned, &pinned) == 0;

  const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string bench = (programs / "tsq_bench").string();
  const std::string floor = (programs / "tsq_floor").string();
  const std::string host = (programs / "tsqhost").string();
  const bool own_folder = folder.empty();
  if (own_folder) {
    folder = (fs::temp_directory_path() / ("tsq-fresh-" + std::to_string(::getpid()))).string();
  }
  fs::create_directories(folder);
  const Run made = Start({bench, "--make-files", folder});
  if (!made.ok) {
    std::fprintf(stderr, "tsq_fresh: the drawings were not written: %s\n", made.problem.c_str());
    return 1;
  }
  double load[3] = {0, 0, 0};
  ::getloadavg(load, 3);
  std::printf("Fresh processes, best of %d, on processors", runs);
  for (int cpu : cpus) std::printf(" %d", cpu);
  std::printf("%s; load average %.1f at the start\n", pinned_ok ? "" : " (not pinned)", load[0]);

  // Every kind of run at every size.
  std::map<std::string, std::map<std::size_t, Pair>> pairs;
  for (std::size_t size : kSizes) {
    const std::string n = std::to_string(size);
    const std::string shared = folder + "/shared-" + n + ".tsq";
    std::fprintf(stderr, "tsq_fresh: %s objects\n", n.c_str());
    RunPair(pairs["session"][size], {bench, "--fresh", "session", shared},
            {floor, "session", shared}, runs);
    RunPair(pairs["open"][size], {bench, "--fresh", "open", shared}, {floor, "open", shared}, runs);
    // The whole run: tsqhost opens the drawing, starts the command on an
    // empty script, ends; against a process that walks the file.
    RunPair(pairs["whole"][size], {host, "--script", folder + "/empty.tsqs", shared},
            {floor, "open", shared}, runs);
    RunPair(pairs["save"][size], {bench, "--fresh", "save", shared, folder + "/saved-command.tsq"},
            {floor, "save", shared, folder + "/saved-floor.tsq"}, runs);
    const std::string old = folder + "/old-layout-" + n + ".tsq";
    RunPair(pairs["convert"][size], {bench, "--fresh", "convert", old}, {floor, "convert", old},
            runs);
  }
  if (own_folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  std::vector<std::string> misses;
  auto miss = [&](const std::string& what) { misses.push_back(what); };
  for (const auto& [run, sizes] : pairs) {
    for (const auto& [size, pair] : sizes) {
      for (const Best* side : {&pair.command, &pair.floor}) {
        if (!side->problem.empty())
          miss(run + " at " + std::to_string(size) + ": " + side->problem);
      }
    }
  }

  // The table at 1,000,000 objects, the ratios at every size.
  std::printf("\n%-44s %12s %12s %12s %12s  %-22s %s\n", "operation (1,000,000 objects)", "before",
              "before floor", "now", "floor now", "ratio 10k / 100k / 1M", "goal");
  for (const Row& row : kRows) {
    const Pair& big = pairs[row.run][1'000'000];
    const double now = Figure(big.command, row);
    const double floor_now = Figure(big.floor, row);
    std::string ratios;
    bool met = true;
    for (std::size_t size : kSizes) {
      const Pair& pair = pairs[row.run][size];
      const double c = Figure(pair.command, row), f = Figure(pair.floor, row);
      const double ratio = c > 0 && f > 0 ? c / f : -1.0;
      ratios += (ratios.empty() ? "" : " / ") + (ratio < 0 ? std::string("-") : Fixed(ratio));
      // The peak's goal is at a million objects; the others at every size.
      const bool judged = row.goal > 0 && (std::string(row.step) != "peak" || size == 1'000'000);
      if (judged && (ratio < 0 || ratio > row.goal)) {
        met = false;
        char text[400];
        std::snprintf(text, sizeof text,
                      "%s at %zu objects: %s against the floor's %s, ratio %s > %.1f; the "
                      "whole processes: page faults %.0f against %.0f, peak %s against %s",
                      row.title, size, Shown(row, c).c_str(), Shown(row, f).c_str(),
                      Fixed(ratio).c_str(), row.goal, pair.command.minor_faults,
                      pair.floor.minor_faults, Megabytes(pair.command.peak).c_str(),
                      Megabytes(pair.floor.peak).c_str());
        miss(text);
      }
    }
    std::string goal;
    if (row.goal > 0) goal = "<= " + Fixed(row.goal, "%.1f") + "x: " + (met ? "met" : "MISSED");
    if (std::string(row.step) == "move_first") {
      const bool frame = now >= 0 && now <= 0.016;
      goal += std::string(", <= 16 ms: ") + (frame ? "met" : "MISSED");
      if (!frame) miss("first pointer move at 1,000,000 objects: " + Time(now) + " > 16 ms");
    }
    if (std::string(row.step) == "move_later") {
      const bool quick = now >= 0 && now < 1e-4;
      goal = std::string("< 0.1 ms: ") + (quick ? "met" : "MISSED");
      if (!quick) miss("later move: " + Time(now) + " >= 0.1 ms");
    }
    std::printf("%-44s %12s %12s %12s %12s  %-22s %s\n", row.title, row.before, row.before_floor,
                Shown(row, now).c_str(), Shown(row, floor_now).c_str(), ratios.c_str(),
                goal.c_str());
  }

  // Memory per object: tsqhost's peak from the smallest drawing to the largest.
  const Pair& small = pairs["whole"][kSizes[0]];
  const Pair& large = pairs["whole"][1'000'000];
  if (small.command.any && large.command.any) {
    const double objects = 1'000'000.0 - static_cast<double>(kSizes[0]);
    std::printf(
        "\nmemory per object at its peak: tsqhost %.0f bytes, the floor's walk %.0f bytes "
        "(peaks from %zu to 1,000,000 objects)\n",
        (large.command.peak - small.command.peak) / objects,
        (large.floor.peak - small.floor.peak) / objects, kSizes[0]);
  }

  // Growth from 10,000 to 1,000,000 objects.
  std::printf("\n%-44s %10s %10s  %s\n", "growth from 10,000 to 1,000,000 objects", "exponent",
              "floor's", "goal <= 1.1 where the floor's is");
  for (const Row& row : kRows) {
    if (std::string(row.step) == "peak") continue;
    const Pair& first = pairs[row.run][kSizes[0]];
    const Pair& last = pairs[row.run][1'000'000];
    const double c0 = Figure(first.command, row), c1 = Figure(last.command, row);
    const double f0 = Figure(first.floor, row), f1 = Figure(last.floor, row);
    if (c0 <= 0 || c1 <= 0 || f0 <= 0 || f1 <= 0) continue;
    const double exponent = std::log(c1 / c0) / std::log(100.0);
    const double floor_exponent = std::log(f1 / f0) / std::log(100.0);
    // A step per event (a move, a tick) does not grow with the drawing.
    std::string verdict;
    if (floor_exponent > 1.1) {
      verdict = "the floor itself grows faster";
    } else if (exponent <= 1.1) {
      verdict = "met";
    } else {
      verdict = "MISSED";
      miss(std::string(row.title) + ": grows with exponent " + Fixed(exponent) +
           " from 10,000 to 1,000,000 objects (" + Time(c0) + " to " + Time(c1) + "); its floor " +
           Fixed(floor_exponent));
    }
    std::printf("%-44s %10s %10s  %s\n", row.title, Fixed(exponent).c_str(),
                Fixed(floor_exponent).c_str(), verdict.c_str());
  }

  ::getloadavg(load, 3);
  std::printf("\nload average %.1f at the end\n", load[0]);
  if (misses.empty()) {
    std::printf("Every goal met.\n");
  } else {
    std::printf("Goals missed (%zu):\n", misses.size());
    for (const std::string& text : misses) std::printf("- %s\n", text.c_str());
  }
  return 0;
}
