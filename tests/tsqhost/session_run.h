// SPDX-License-Identifier: Apache-2.0
#pragma once
// Running a session script in-process, as tsqhost does, from the source
// folder, so that the examples' relative links find their files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/replay/script.h"
#include "apps/tsqhost/session_runner.h"

namespace tsqhost::testing {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// The configuration of the sample runs: the build's resource files and the
// same web program on every machine, whatever its desktop registers.
inline SessionConfig SampleConfig(std::vector<std::string> drawings) {
  SessionConfig config;
  config.drawings = std::move(drawings);
  config.module_folder = TSQ_BINARY_DIR;
  config.web_program = "/usr/bin/web-browser";
  return config;
}

inline Outcome RunScript(const SessionConfig& config, const Script& script) {
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.status = RunSession(config, script, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

// Runs each test in the source folder and returns to where it was.
class InSourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(TSQ_SOURCE_DIR);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace tsqhost::testing
