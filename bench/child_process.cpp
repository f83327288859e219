// SPDX-License-Identifier: Apache-2.0
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// A figure in kilobytes from the status file of a process, in bytes.
double StatusBytes(const std::string& process, const std::string& field) {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024.0;
  }
  return 0.0;
}

// Waits for `child` until `deadline`, killing it then; its status, and the
// peak of its resident memory as last seen while it ran. The peak the
// system keeps for a child (ru_maxrss) would start from this process's,
// whose memory a started child shares until it loads its program; the
// child's own figure (VmHWM) counts from its program on, and never falls,
// so the last one seen holds every peak but one in the last moments.
bool Reap(pid_t child, Clock::time_point deadline, int& status, double& peak) {
  const std::string process = std::to_string(child);
  for (;;) {
    peak = std::max(peak, StatusBytes(process, "VmHWM"));
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return true;
    if (done < 0) return false;
    if (Clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::seconds deadline) {
  ProgramRun run;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    run.problem = "cannot start " + arguments[0];
    return run;
  }
  int status = 0;
  const bool reaped = Reap(child, start + deadline, status, run.peak_bytes);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.exited = reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.exited) {
    run.problem = !reaped ? arguments[0] + " outlived its deadline"
                          : arguments[0] + " ended with status " + std::to_string(status);
  }
  return run;
}

std::string ProgramBeside(const std::string& name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

double ResidentBytes() { return StatusBytes("self", "VmRSS"); }
double PeakResidentBytes() { return StatusBytes("self", "VmHWM"); }
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench
