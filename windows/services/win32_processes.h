// SPDX-License-Identifier: Apache-2.0
#pragma once
// Starting programs on Windows: CreateProcessW with a command line that the
// program's C runtime splits back into exactly the arguments given. No
// shell (cmd.exe) ever sees it.
#include <string>
#include <vector>

#include "platform/processes.h"

namespace platform::win32 {

class Win32Processes : public Processes {
 public:
  // Runs `program` (a full path, or a name Windows looks up as
  // CreateProcessW does) with `arguments`; does not wait for it and keeps
  // no handle. Throws std::runtime_error naming the program, with the
  // system's reason, when it cannot be started.
  void Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace platform::win32
