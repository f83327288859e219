// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs a built Windows program as a process of its own, as a user starts
// it: its arguments on its UTF-16 command line, in a chosen folder, with a
// deadline; gives its exit code and what it printed.
#include <filesystem>
#include <string>
#include <vector>

namespace windows::test_host {

struct Ran {
  long status = -1;  // the exit code; -1 when it did not start or was ended at the deadline
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` (UTF-8) in `folder`; its standard output
// and error go to files in `scratch` (no pipe to fill up), its standard
// input reads nothing; line ends come back as LF. Ended after 60 seconds.
Ran RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::filesystem::path& scratch);

}  // namespace windows::test_host
