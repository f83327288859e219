// SPDX-License-Identifier: Apache-2.0
#include "tsqlinks_scale/process_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace scale {

namespace {

using Clock = std::chrono::steady_clock;

// Every process's parent, from /proc.
std::map<pid_t, pid_t> Parents() {
  // If /proc cannot be opened the map stays empty, and TreeBytes then counts the root alone.
  std::map<pid_t, pid_t> parents;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return parents;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    // Skips entries that are not processes, such as "self" or "meminfo": the whole name must be a
    // positive number.
    if (pid <= 0 || *end != '\0') continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const std::size_t close = line.rfind(')');
    // A process that ended after its folder was listed leaves `line` empty and is passed over
    // here.
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    if (rest >> state >> parent) parents[static_cast<pid_t>(pid)] = static_cast<pid_t>(parent);
  }
  ::closedir(proc);
  return parents;
}

// The file gives kilobytes, hence the factor 1024. A process that is gone or cannot be read counts
// as 0.
double PssBytes(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string line; std::getline(rollup, line);) {
    if (line.rfind("Pss:", 0) == 0) return std::stod(line.substr(4)) * 1024.0;
  }
  return 0.0;
}

// The summed memory of `root` and its descendants now.
double TreeBytes(pid_t root) {
  const std::map<pid_t, pid_t> parents = Parents();
  std::set<pid_t> tree = {root};
  // Process numbers need not rise from parent to child, so passes repeat until one adds nothing.
  // With root 500, its child 900 and grandchild 300, the first pass adds 900, the second 300, and
  // the third ends the loop.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [pid, parent] : parents) {
      if (tree.count(parent) != 0 && tree.insert(pid).second) grew = true;
    }
  }
  double bytes = 0.0;
  for (const pid_t pid : tree) bytes += PssBytes(pid);
  return bytes;
}

}  // namespace

TreeRun RunTree(const std::vector<std::string>& arguments) {
  TreeRun run;
  std::vector<char*> argv;
  // The pointers refer to the caller's strings, which stay in place until the call returns; execv
  // needs the closing null.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  // fork, not posix_spawn: a child made by vfork would count this
  // process's memory in its peak until it loads its program.
  const pid_t child = ::fork();
  if (child == 0) {
    // Opened for reading and writing, so one descriptor can serve all three streams. A program
    // that cannot be loaded shows up as status 127.
    const int none = ::open("/dev/null", O_RDWR);
    ::dup2(none, STDIN_FILENO);
    ::dup2(none, STDOUT_FILENO);
    ::dup2(none, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (child < 0) return run;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
    if (done == child || done < 0) break;
    // A peak between two samples goes unseen, and a child already finished at the first wait4
    // leaves this at 0.
    run.tree_peak_bytes = std::max(run.tree_peak_bytes, TreeBytes(child));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Linux reports ru_maxrss in kilobytes.
  run.largest_process_bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace scale
