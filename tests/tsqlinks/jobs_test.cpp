// SPDX-License-Identifier: Apache-2.0
// tsqlinks -j: the drawings read by several processes at once give the
// output of one process, byte for byte, in every format and command, and a
// drawing that cannot be read is named in its place among the others.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "substitute/model.h"
#include "substitute/tsq_file.h"
#include "support/child_process.h"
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

// The processes whose parent is `parent`, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');  // after the name, which may hold anything
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long its_parent = 0;
    if (rest >> state >> its_parent && its_parent == parent) {
      children.push_back(static_cast<pid_t>(pid));
    }
  }
  ::closedir(proc);
  return children;
}

// A worker killed while tsqlinks waits for it: the drawing it was reading
// is named as not read, with the signal, and every other drawing is still
// read, the ones after it by a new worker. The drawings' rows overfill a
// worker's pipe, so that with tsqlinks stopped the worker cannot be done
// with its drawings when it is killed.
TEST_F(Jobs, AKilledWorkerLosesOnlyTheDrawingItWasReading) {
  namespace model = substitute::model;
  fs::create_directory(folder.Path() / "big");
  constexpr int kDrawings = 16;
  for (int n = 10; n < 10 + kDrawings; ++n) {
    model::Drawing drawing;
    model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
    model::AddLayer(sheet, "0");
    for (int o = 0; o < 3000; ++o) {
      const std::string id = "object-" + std::to_string(o);
      model::ObjectModel& object =
          model::AddObject(sheet, id, model::Shape::kRect, {o * 10.0, 0, 5, 5}, "0");
      model::AddAttribute(model::AddAttributeSet(object, "_Hyperlinks"), "site<DEFAULT>", 8,
                          "https://example.org/drawing/" + std::to_string(n) + "/" + id);
    }
    substitute::WriteTsqFile(drawing,
                             (folder.Path() / "big" / ("d" + std::to_string(n) + ".tsq")).string());
  }
  const Ran whole = Run({"list", "--format", "csv", "big"}, "1");
  ASSERT_EQ(whole.status, 0) << whole.err;

  const std::string program = std::string(TSQ_BINARY_DIR) + "/tsqlinks";
  const fs::path out = scratch.Path() / "killed.csv";
  const fs::path err = scratch.Path() / "killed.err";
  testing_support::Child run = testing_support::StartChild([&] {
    std::vector<std::string> arguments = {program, "list", "-j", "2", "--format", "csv", "big"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::chdir(folder.Path().c_str()) != 0) throw std::runtime_error("chdir");
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    ::execv(program.c_str(), argv.data());
    throw std::runtime_error("exec");
  });
  std::vector<pid_t> workers;
  ASSERT_TRUE(testing_support::WaitUntil(
      [&] { return (workers = ChildrenOf(run.Pid())).size() == 2; }, std::chrono::seconds(60)));
  ::kill(run.Pid(), SIGSTOP);
  ::kill(workers.back(), SIGKILL);
  ::kill(run.Pid(), SIGCONT);
  const testing_support::ChildOutcome outcome = run.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.exit_code, 2);

  const std::string said = testing::Slurp(err);
  static const std::regex lost(
      "tsqlinks: (big/d[0-9]+\\.tsq): not read: the process reading it ended before its result "
      "was whole: it was ended by signal 9[^\n]*\n");
  std::smatch named;
  ASSERT_TRUE(std::regex_search(said, named, lost)) << said;
  EXPECT_EQ(named.prefix().str() + named.suffix().str(), "") << said;
  // Every row but the lost drawing's, in their order.
  std::istringstream lines(whole.out);
  std::string expected;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(named[1].str() + ",")) expected += line + "\n";
  }
  EXPECT_EQ(testing::Slurp(out), expected);
}

}  // namespace
}  // namespace tsqlinks
