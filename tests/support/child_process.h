// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs a piece of a test in a forked child process, with a deadline: for
// what may end the process (a signal, a file-size limit), what changes the
// process for good (user ids, libraries that cache the environment), or
// what another process must kill.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace testing_support {

struct ChildOutcome {
  bool exited = false;    // ended by _exit (else killed by a signal)
  int exit_code = -1;     // when exited
  int signal = 0;         // when killed
  bool timed_out = false; // killed at the deadline
  std::string message;    // what the body returned, or the exception it threw
};

// Runs `body` in a child process and waits for it, at most `deadline`
// (then kills it). The child ends with 0 when `body` returns and 1 when it
// throws; either way its text reaches the parent as `message`. The child
// never returns into the test framework.
ChildOutcome RunInChild(const std::function<std::string()>& body,
                        std::chrono::milliseconds deadline = std::chrono::seconds(60));

// A child started by StartChild, killed and reaped when the object goes
// unless it was waited for.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t Pid() const { return pid_; }
  // Whether the child has ended; it is not reaped, so Wait still tells how.
  bool HasEnded() const;
  // Waits for the child to end, at most `deadline` (then kills it).
  ChildOutcome Wait(std::chrono::milliseconds deadline);

 private:
  pid_t pid_;
};

// Forks a child that runs `body` and ends with _exit(0), or _exit(1) when
// it throws; for tests that act on the child while it runs.
Child StartChild(const std::function<void()>& body);

// The user nobody, whom a test that runs as root becomes in a child so that
// permissions hold for it as for anyone.
inline constexpr uid_t kNobodyUser = 65534;

// Makes the calling process, when it is root, the user nobody with no
// supplementary group; throws std::runtime_error when it cannot. For the
// body of a child: the change lasts for the rest of the process.
void BecomeAnotherUserWhenRoot();

// Polls `condition` every millisecond until it holds or `deadline` passed;
// returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline);

}  // namespace testing_support
