// SPDX-License-Identifier: Apache-2.0
#include "services/posix_processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace platform::services {

namespace {

[[noreturn]] void CannotStart(const std::string& program, const std::string& reason) {
  throw std::runtime_error("cannot start \"" + program + "\": " + reason);
}

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The file to execute for `program`. Done before the fork, because a
// forked child of a threaded program may only make async-signal-safe calls.
std::string ResolveProgram(const std::string& program) {
  if (program.empty()) CannotStart(program, "no program given");
  if (program.find('/') != std::string::npos) return program;
  if (auto file = FindProgram(program)) return *file;
  CannotStart(program, "not found in PATH");
}

// Writes `error` to the report pipe and ends the (forked) process.
[[noreturn]] void FailInChild(int report, int error) {
  ssize_t ignored = ::write(report, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

}  // namespace

std::optional<std::string> FindProgram(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    return IsExecutableFile(program) ? std::optional<std::string>(program) : std::nullopt;
  }
  const char* variable = std::getenv("PATH");
  std::string_view path = variable ? variable : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t colon = path.find(':');
    std::string_view folder = path.substr(0, colon);
    // An empty entry stands for the working folder.
    std::string candidate = folder.empty() ? program : std::string(folder) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

void PosixProcesses::Start(const std::string& program, const std::vector<std::string>& arguments) {
  // A NUL would end the text the program gets there: it would run with
  // another argument than the one given.
  if (program.find('\0') != std::string::npos) CannotStart(program, "its name holds a NUL");
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    if (arguments[index].find('\0') != std::string::npos) {
      CannotStart(program, "argument " + std::to_string(index + 1) + " holds a NUL");
    }
  }
  std::string file = ResolveProgram(program);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // Worked out here: the forked child makes async-signal-safe calls only.
  const long open_max = ::sysconf(_SC_OPEN_MAX);
  const int last_descriptor =
      open_max > 0 && open_max < (1 << 20) ? static_cast<int>(open_max) - 1 : (1 << 16) - 1;

  // The program's exec closes the write end (close-on-exec); a failure
  // before or in exec writes its errno there instead.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) CannotStart(program, std::strerror(errno));

  pid_t intermediate = ::fork();
  if (intermediate < 0) {
    int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    CannotStart(program, std::strerror(error));
  }
  if (intermediate == 0) {
    ::close(report[0]);
    ::setsid();
    pid_t child = ::fork();
    if (child < 0) FailInChild(report[1], errno);
    if (child > 0) ::_exit(0);
    // The program starts with what a program started from the desktop
    // has: no blocked signals and SIGPIPE at its default.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // Nothing of ours but the standard descriptors reaches the program: the
    // others close when it starts, the report pipe among them.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
      for (int fd = 3; fd <= last_descriptor; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    ::execve(file.c_str(), argv.data(), environ);
    FailInChild(report[1], errno);
  }

  ::close(report[1]);
  int error = 0;
  std::size_t received = 0;
  while (received < sizeof error) {
    ssize_t count =
        ::read(report[0], reinterpret_cast<char*>(&error) + received, sizeof error - received);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    received += static_cast<std::size_t>(count);
  }
  ::close(report[0]);
  while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (received == sizeof error) CannotStart(program, std::strerror(error));
}

std::unique_ptr<Processes> SystemProcesses() { return std::make_unique<PosixProcesses>(); }

}  // namespace platform::services
