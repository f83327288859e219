// SPDX-License-Identifier: Apache-2.0
#pragma once
// Starting programs on POSIX: the program gets its arguments as they are,
// one each, and no shell ever sees them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"

namespace platform::services {

class PosixProcesses : public Processes {
 public:
  // Finds `program` the way a shell would (a name without "/" is looked up
  // in PATH) and runs it with `arguments` in a new session, detached, with
  // none of this process's descriptors but standard input, output and
  // error: it is the child of an intermediate process that ends at once
  // and is reaped here, so the program is never a child of this process
  // and leaves no zombie. Returns when the program has been executed.
  // Throws std::runtime_error naming the program when it is not found or
  // cannot be executed.
  void Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

// The file that runs for `program`: `program` itself when it holds a "/",
// otherwise the first executable of that name in PATH (an empty entry of
// PATH standing for the working folder); nothing when it is no executable
// regular file.
std::optional<std::string> FindProgram(const std::string& program);

// How this system starts programs: PosixProcesses here; the Windows build
// puts CreateProcessW behind it (windows/services/win32_processes.cpp).
std::unique_ptr<Processes> SystemProcesses();

}  // namespace platform::services
