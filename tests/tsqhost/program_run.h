// SPDX-License-Identifier: Apache-2.0
#pragma once
// Running the built tsqhost program as a process of its own, from the
// source folder, with an environment of the test's choosing and standard
// input from /dev/null: for what only main does (messages, exit codes).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/drawing_folder.h"
#include "tsqhost/session_run.h"

namespace tsqhost::testing {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;

// Runs tsqhost with `arguments` and exactly the variables `environment`
// ("NAME=VALUE"); status is its exit code, -1 when it did not end by
// itself within the deadline.
inline Outcome RunTsqhostProgram(const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment) {
  testing_support::DrawingFolder folder;
  const std::string out_path = folder.PathOf("out.txt");
  const std::string err_path = folder.PathOf("err.txt");
  const testing_support::ChildOutcome child = testing_support::RunInChild(
      [&]() -> std::string {
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
            ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
            ::chdir(TSQ_SOURCE_DIR) != 0) {
          throw std::runtime_error("cannot set up tsqhost's run");
        }
        const std::string program = std::string(TSQ_BINARY_DIR) + "/tsqhost";
        std::vector<std::string> words = environment;
        std::vector<char*> env;
        for (std::string& variable : words) env.push_back(variable.data());
        env.push_back(nullptr);
        std::vector<std::string> all = arguments;
        all.insert(all.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execve(program.c_str(), argv.data(), env.data());
        throw std::runtime_error("cannot run " + program);
      },
      std::chrono::seconds(60));
  Outcome outcome;
  outcome.status = child.exited ? child.exit_code : -1;
  outcome.out = folder.Read("out.txt");
  outcome.err = folder.Read("err.txt");
  if (!child.message.empty()) outcome.err += child.message;
  return outcome;
}

}  // namespace tsqhost::testing
