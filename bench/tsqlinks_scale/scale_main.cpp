// SPDX-License-Identifier: Apache-2.0
// tsqlinks_scale: tsqlinks check and links-to over a large generated set,
// beside a bare parse of the same files on the same number of processors.
//
//   tsqlinks_scale [--drawings N] [--objects N] [--jobs N] [--runs N]
//                  [--linked-every K] [--folder DIR] [--keep] [--serial]
//
// Writes N drawings (20,000 unless named) of about --objects objects (40)
// (every K-th of them with two links more, none unless named) into DIR (a new temporary folder
// unless named, removed at the end unless
// --keep), then runs, each as a fresh process with every process it
// starts measured: `tsqlinks check -j J --format csv DIR`, `tsqlinks
// links-to -j J --format csv HUB DIR` (HUB the drawing every other one
// links to), and the floor: every file walked once with simdjson's On
// Demand interface, nothing built, by J processes (`tsqlinks_scale parse`).
// J is --jobs, else every processor this program may run on. Each is run
// --runs times (3), in turn; the best time and the least memory are shown.
// --serial adds the same three with one process.
//
//   tsqlinks_scale parse JOBS LIST   (the floor itself: the files named
//                                     in LIST, one a line)
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "floors/plain_reader.h"
#include "tsqlinks_scale/drawing_set.h"
#include "tsqlinks_scale/process_tree.h"

namespace {

namespace fs = std::filesystem;

// Walks the files of `list` in `jobs` processes, file i in process i % jobs.
int Parse(std::size_t jobs, const std::string& list) {
  std::vector<std::string> files;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);) files.push_back(line);
  std::vector<pid_t> children;
  for (std::size_t k = 0; k < jobs; ++k) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::size_t seen = 0;
      try {
        for (std::size_t i = k; i < files.size(); i += jobs) seen += floors::WalkFile(files[i]);
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "tsqlinks_scale: %s\n", failure.what());
        ::_exit(1);
      }
      ::_exit(seen > 0 || files.empty() ? 0 : 1);
    }
    if (child < 0) return 1;
    children.push_back(child);
  }
  int worst = 0;
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) worst = 1;
  }
  return worst;
}

std::size_t Processors() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    return static_cast<std::size_t>(CPU_COUNT(&set));
  }
  return 1;
}

std::string Beside(const std::string& name) {
  return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

struct Best {
  double seconds = -1.0, tree = -1.0, largest = -1.0;
  std::string problem;
  void Add(const scale::TreeRun& run, int expected) {
    if (run.status != expected) {
      problem = "exit status " + std::to_string(run.status) + ", not " + std::to_string(expected);
      return;
    }
    auto least = [](double& kept, double value) {
      kept = kept < 0 ? value : std::min(kept, value);
    };
    least(seconds, run.seconds);
    least(tree, run.tree_peak_bytes);
    least(largest, run.largest_process_bytes);
  }
};

struct Measured {
  std::string title;
  std::vector<std::string> arguments;
  int expected = 0;
  Best best;
};

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "tsqlinks_scale: %s\n", why.c_str());
  std::exit(2);
}

std::size_t Number(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    Usage("not a number: '" + text + "'");
  }
  return std::stoul(text);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 3 && arguments[0] == "parse") {
    return Parse(std::max<std::size_t>(1, Number(arguments[1])), arguments[2]);
  }
  std::size_t drawings = 20000, objects = 40, linked_every = 0, jobs = Processors(), runs = 3;
  std::string folder;
  bool keep = false, serial = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) Usage(arguments[i] + " needs a value");
      return arguments[++i];
    };
    if (arguments[i] == "--drawings") {
      drawings = std::max<std::size_t>(2, Number(value()));
    } else if (arguments[i] == "--objects") {
      objects = std::max<std::size_t>(4, Number(value()));
    } else if (arguments[i] == "--linked-every") {
      linked_every = Number(value());
    } else if (arguments[i] == "--jobs") {
      jobs = std::max<std::size_t>(1, Number(value()));
    } else if (arguments[i] == "--runs") {
      runs = std::max<std::size_t>(1, Number(value()));
    } else if (arguments[i] == "--folder") {
      folder = value();
    } else if (arguments[i] == "--keep") {
      keep = true;
    } else if (arguments[i] == "--serial") {
      serial = true;
    } else {
      Usage("unknown argument " + arguments[i]);
    }
  }
  const bool made = folder.empty();
  if (made) {
    std::string pattern = (fs::temp_directory_path() / "tsqlinks-scale-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Usage("cannot make a temporary folder");
    folder = pattern;
  }
  folder = fs::absolute(folder).string();
  const std::string set_folder = folder + "/set";
  std::fprintf(stderr, "tsqlinks_scale: writing %zu drawings into %s\n", drawings,
               set_folder.c_str());
  const scale::DrawingSet set = scale::WriteDrawingSet(set_folder, drawings, objects, linked_every);
  const std::string list = folder + "/drawings.txt";
  {
    std::ofstream out(list);
    for (const std::string& drawing : set.drawings) out << drawing << '\n';
  }

  const std::string tsqlinks = Beside("tsqlinks");
  const std::string self = Beside("tsqlinks_scale");
  std::vector<Measured> rows;
  std::vector<std::size_t> job_counts = {jobs};
  if (serial && jobs != 1) job_counts.push_back(1);
  for (const std::size_t j : job_counts) {
    const std::string n = std::to_string(j);
    // check exits 1: the set has broken links on purpose.
    rows.push_back(
        {"check -j " + n, {tsqlinks, "check", "-j", n, "--format", "csv", set_folder}, 1, {}});
    rows.push_back({"links-to -j " + n,
                    {tsqlinks, "links-to", "-j", n, "--format", "csv", set.hub, set_folder},
                    0,
                    {}});
    rows.push_back({"bare parse, " + n + (j == 1 ? " process" : " processes"),
                    {self, "parse", n, list},
                    0,
                    {}});
  }
  for (std::size_t r = 0; r < runs; ++r) {
    for (Measured& row : rows) {
      std::fprintf(stderr, "tsqlinks_scale: run %zu of %zu: %s\n", r + 1, runs, row.title.c_str());
      row.best.Add(scale::RunTree(row.arguments), row.expected);
    }
  }

  std::printf("%zu drawings of %zu objects, %.0f MB of drawing files, %zu processors\n\n", drawings,
              objects + 1, static_cast<double>(set.bytes) / 1e6, Processors());
  std::printf("%-26s %10s %14s %16s\n", "run", "seconds", "tree peak MB", "largest proc MB");
  for (const Measured& row : rows) {
    if (!row.best.problem.empty()) {
      std::printf("%-26s %s\n", row.title.c_str(), row.best.problem.c_str());
      continue;
    }
    std::printf("%-26s %10.2f %14.0f %16.0f\n", row.title.c_str(), row.best.seconds,
                row.best.tree / 1e6, row.best.largest / 1e6);
  }
  if (made && !keep) fs::remove_all(folder);
  return 0;
}
