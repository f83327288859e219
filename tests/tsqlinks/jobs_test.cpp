// SPDX-License-Identifier: Apache-2.0
// tsqlinks -j: the drawings read by several processes at once give the
// output of one process, byte for byte, in every format and command, and a
// drawing that cannot be read is named in its place among the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/drawing_folder.h"
#include "tsqlinks/run_program.h"

namespace tsqlinks {
namespace {

namespace fs = std::filesystem;
using testing::Ran;

class Jobs : public ::testing::Test {
 protected:
  // The report's sets and the examples, copied: the runs may not change
  // the sources, and mv's dry run needs a set of its own.
  Jobs() {
    fs::copy(fs::path(TSQ_SOURCE_DIR) / "tests/report/drawings", folder.Path() / "sets",
             fs::copy_options::recursive);
    fs::copy(fs::path(TSQ_SOURCE_DIR) / "examples", folder.Path() / "examples",
             fs::copy_options::recursive);
  }
  Ran Run(std::vector<std::string> arguments, const std::string& jobs) {
    arguments.insert(arguments.begin() + 1, {"-j", jobs});
    return testing::RunProgram(std::string(TSQ_BINARY_DIR) + "/tsqlinks", arguments, folder.Path(),
                               scratch.Path());
  }
  testing_support::DrawingFolder folder;
  testing_support::DrawingFolder scratch;
};

TEST_F(Jobs, FourProcessesWriteWhatOneWritesInEveryCommandAndFormat) {
  const std::vector<std::vector<std::string>> commands = {
      {"list", "sets", "examples"},
      {"check", "sets", "examples"},
      {"links-to", "sets/sound/plan.tsq", "sets", "examples"},
      {"links-to", "examples/site-plan.tsq!Details", "sets", "examples"},
      {"relink", "--from", "/srv/drawings/site", "--to", "/elsewhere", "sets", "examples"},
      {"mv", "--set", "sets", "sets/sound/plan.tsq", "sets/sound/parts/plan.tsq"},
      {"rename-sheet", "--set", "sets", "--set", "examples", "sets/sound/plan.tsq", "Plan",
       "Ground"},
  };
  // Whole columns, narrowed ones, and one block per row.
  const std::vector<std::vector<std::string>> formats = {
      {"--width", "0"},    {"--width", "90"},    {"--width", "30"},
      {"--format", "csv"}, {"--format", "json"},
  };
  for (const auto& command : commands) {
    for (const auto& format : formats) {
      std::vector<std::string> arguments = command;
      arguments.insert(arguments.begin() + 1, format.begin(), format.end());
      SCOPED_TRACE(arguments[0] + " " + format[0] + " " + format[1] + " " + arguments.back());
      const Ran one = Run(arguments, "1");
      const Ran four = Run(arguments, "4");
      EXPECT_NE(one.status, -1);
      EXPECT_NE(one.out, "");
      EXPECT_EQ(four.status, one.status) << four.err;
      EXPECT_EQ(four.out, one.out);
      EXPECT_EQ(four.err, one.err);
    }
  }
  for (const char* format : {"dot", "svg"}) {
    SCOPED_TRACE(format);
    const Ran one = Run({"graph", "--format", format, "sets", "examples"}, "1");
    const Ran four = Run({"graph", "--format", format, "sets", "examples"}, "4");
    EXPECT_EQ(four.status, one.status) << four.err;
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four.err, one.err);
  }
}

// Nine drawings, three of them unreadable, each in its own way: every one
// is named on stderr in the order of the drawings, and the others' rows
// are all there, in their order.
TEST_F(Jobs, UnreadableDrawingsAreNamedInTheirPlaceAndTheOthersAreRead) {
  const std::string drawing = testing::Slurp(folder.Path() / "sets/sound/annex.tsq");
  fs::create_directory(folder.Path() / "many");
  for (int n = 1; n <= 9; ++n) folder.Write("many/d" + std::to_string(n) + ".tsq", drawing);
  folder.Write("many/d3.tsq", "{\"format\": \"tsq\", \"version\": 1, \"sheets\": [}");
  folder.Write("many/d5.tsq", "not a drawing at all");
  folder.Write("many/d8.tsq", "{\"format\": \"tsq\", \"version\": 99, \"sheets\": []}");
  const Ran one = Run({"list", "--format", "csv", "many"}, "1");
  for (const char* jobs : {"2", "4", "9"}) {
    SCOPED_TRACE(std::string("-j ") + jobs);
    const Ran ran = Run({"list", "--format", "csv", "many"}, jobs);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, one.out);
    EXPECT_EQ(ran.err, one.err);
    const std::size_t d3 = ran.err.find("d3.tsq");
    const std::size_t d5 = ran.err.find("d5.tsq");
    const std::size_t d8 = ran.err.find("d8.tsq");
    EXPECT_LT(d3, d5) << ran.err;
    EXPECT_LT(d5, d8) << ran.err;
    EXPECT_NE(d8, std::string::npos) << ran.err;
    std::size_t at = 0;
    for (const char* readable : {"d1.tsq", "d2.tsq", "d4.tsq", "d6.tsq", "d7.tsq", "d9.tsq"}) {
      const std::size_t found = ran.out.find("many/" + std::string(readable), at);
      EXPECT_NE(found, std::string::npos) << readable << " in\n" << ran.out;
      at = found == std::string::npos ? at : found;
    }
  }
}

}  // namespace
}  // namespace tsqlinks
