// SPDX-License-Identifier: Apache-2.0
// Every fuzz target's checks on its seed corpus and on each input that
// once failed, in every build: an input kept in fuzz/regressions/<target>/
// stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "targets/targets.h"

namespace {

namespace fs = std::filesystem;

// Each row of the target table becomes one parameterized test. The row's name selects a folder
// under corpus/ and one under regressions/, Inputs lists the files there, Contents loads each
// file, and body runs on its bytes. A body signals a problem by throwing, which is recorded
// against the file at hand, so the remaining files still run.
struct Target {
  const char* name;
  void (*body)(std::string_view);
};

// A target is shown by its name: the test names the test runner lists carry
// the parameter as printed, and its bytes (pointers) change with every build.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

const Target kTargets[] = {
    {"tsq_reader", fuzz::TsqReader},         {"resource_file", fuzz::ResourceFile},
    {"session_script", fuzz::SessionScript}, {"settings_file", fuzz::SettingsFile},
    {"link_text", fuzz::LinkText},
};

std::vector<fs::path> Inputs(const std::string& folder) {
  std::vector<fs::path> files;
  const fs::path path = fs::path(TSQ_SOURCE_DIR) / "fuzz" / folder;
  // A target without a regressions folder gets an empty list here; directory_iterator would throw
  // on the missing path.
  if (!fs::is_directory(path)) return files;
  for (const auto& entry : fs::directory_iterator(path)) {
    if (entry.is_regular_file() && entry.path().filename() != "README.md") {
      files.push_back(entry.path());
    }
  }
  return files;
}

std::string Contents(const fs::path& path) {
  // Binary mode hands the bytes over as stored; text mode would translate line ends on Windows.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FuzzTargets, EachIsShownByItsName) {
  for (const Target& target : kTargets) {
    EXPECT_EQ(::testing::PrintToString(target), target.name);
  }
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, SeedsAndFormerFailuresPassEveryCheck) {
  const Target& target = GetParam();
  const auto seeds = Inputs("corpus/" + std::string(target.name));
  // Without this check a missing corpus would pass unnoticed, with nothing run.
  EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
  auto inputs = seeds;
  for (const auto& path : Inputs("regressions/" + std::string(target.name))) {
    inputs.push_back(path);
  }
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.string());
    try {
      target.body(Contents(path));
    } catch (const fuzz::CheckFailure& failure) {
      ADD_FAILURE() << "check failed: " << failure.what();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "escaped: " << error.what();
    }
  }
}

// The target's name becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzInputs, ::testing::ValuesIn(kTargets),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
