// SPDX-License-Identifier: Apache-2.0
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// Runs test bodies in forked processes and turns the way they end into a ChildOutcome. RunInChild
// gets the body's text through a pipe, drains that pipe and then reaps the child, both under one
// deadline. StartChild hands back a Child that owns the pid until Wait or the destructor reaps it.
// Reap is the common end of these paths and kills a child that outlasts its deadline.
void WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    written += static_cast<std::size_t>(count);
  }
}

// Reads `fd` to its end or until `until`.
std::string ReadUntilEnd(int fd, Clock::time_point until) {
  std::string text;
  char buffer[4096];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    // A negative timeout would make poll wait without limit, so a spent deadline returns what was
    // read so far.
    if (left.count() <= 0) return text;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return text;
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

ChildOutcome Reap(pid_t pid, Clock::time_point until) {
  ChildOutcome outcome;
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return outcome;
    // The clock is read only after a wait that found nothing, so a child that has already ended is
    // not marked as timed out, even when `until` is past.
    if (Clock::now() >= until) {
      outcome.timed_out = true;
      ::kill(pid, SIGKILL);
      // A child that ended just before the kill still gives its own status here, so timed_out can
      // stand beside exited.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& body,
                        std::chrono::milliseconds deadline) {
  const auto until = Clock::now() + deadline;
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    int code = 0;
    std::string message;
    try {
      message = body();
    } catch (const std::exception& error) {
      message = error.what();
      code = 1;
    } catch (...) {
      message = "unknown exception";
      code = 1;
    }
    WriteAll(pipe_fds[1], message);
    ::_exit(code);
  }
  ::close(pipe_fds[1]);
  if (pid < 0) {
    ::close(pipe_fds[0]);
    return {};
  }
  // Read before reaping: a child whose message overfills the pipe blocks in write until the parent
  // drains it.
  std::string message = ReadUntilEnd(pipe_fds[0], until);
  ::close(pipe_fds[0]);
  ChildOutcome outcome = Reap(pid, until);
  outcome.message = std::move(message);
  return outcome;
}

Child::~Child() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Reap(pid_, Clock::now());
  }
}

bool Child::HasEnded() const {
  if (pid_ <= 0) return true;
  // Zeroed because waitid also succeeds under WNOHANG while the child still runs; si_pid staying 0
  // is what tells that case apart.
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    if (errno != EINTR) return true;
  }
  return info.si_pid != 0;
}

ChildOutcome Child::Wait(std::chrono::milliseconds deadline) {
  if (pid_ <= 0) return {};
  ChildOutcome outcome = Reap(pid_, Clock::now() + deadline);
  // The reaped pid may be reused, so forgetting it keeps the destructor from killing an unrelated
  // process.
  pid_ = -1;
  return outcome;
}

Child StartChild(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 0;
    try {
      body();
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  return Child(pid);
}

void BecomeAnotherUserWhenRoot() {
  if (::geteuid() != 0) return;
  // The groups go first, since after setuid the process no longer has the right to change them.
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyUser) != 0 || ::setuid(kNobodyUser) != 0) {
    throw std::runtime_error("cannot become another user");
  }
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto until = Clock::now() + deadline;
  while (true) {
    if (condition()) return true;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace testing_support
