// SPDX-License-Identifier: Apache-2.0
// tsqlinks mv and rename-sheet on a set of drawings in nested folders, run
// as a user runs them: real processes on real files, killed midway and run
// again, and every link followed in tsqhost afterwards.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "apps/tsqhost/session_runner.h"
#include "substitute/model.h"
#include "substitute/tsq_file.h"
#include "support/child_process.h"
#include "support/drawing_folder.h"
#include "tsqlinks/run_program.h"

namespace tsqlinks {
namespace {

namespace fs = std::filesystem;
namespace model = substitute::model;
using testing::Ran;

constexpr int kDrawings = 32;
const char* const kFolders[] = {"", "a/", "a/b/", "c/"};

// Drawing n of the set: d01.tsq ... d32.tsq, spread over the folders.
std::string DrawingName(int n) {
  std::string name = "d" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".tsq";
  return kFolders[n % 4] + name;
}

void AddLink(model::SheetModel& sheet, const std::string& id, double x, const std::string& target,
             const std::string& sheet_name = "") {
  model::ObjectModel& object = model::AddObject(sheet, id, model::Shape::kRect, {x, 0, 5, 5}, "0");
  model::AddAttribute(model::AddAttributeSet(object, "_Hyperlinks"), id + "<DEFAULT>", 8, target);
  if (!sheet_name.empty()) {
    model::AddAttribute(model::AddAttributeSet(object, "_TSQTarget"), target, 8,
                        target + "!" + sheet_name);
  }
}

// A link's path from the folder of `holder` to `file` (both in the set).
std::string Relative(const std::string& holder, const std::string& file) {
  return fs::path(file).lexically_relative(fs::path(holder).parent_path()).generic_string();
}

// The set: a hub drawing with the sheets Main, Plan and a background sheet,
// linked from every other drawing's Main sheet: to its Plan (relatively
// from even drawings, absolutely from odd ones), every third also to its
// Main; each drawing also links the next one, a web address and a notes
// file. The hub links eight drawings, the notes and its own Plan.
class MoveSet : public ::testing::Test {
 protected:
  MoveSet() : root(fs::canonical(folder.Path())) {
    for (const char* sub : kFolders) fs::create_directories(root / sub);
    fs::create_directories(root / "c" / "moved");
    folder.Write("notes.txt", "notes");
    model::Drawing hub;
    model::SheetModel& hub_main = model::AddSheet(hub, "Main");
    model::AddLayer(hub_main, "0");
    for (int n = 1; n <= 8; ++n) {
      AddLink(hub_main, "to-d" + std::to_string(n), n * 10.0, "file://" + DrawingName(n), "Main");
    }
    AddLink(hub_main, "notes", 100, "file://notes.txt");
    AddLink(hub_main, "self", 110, "file://hub.tsq", "Plan");
    model::AddLayer(model::AddSheet(hub, "Plan"), "0");
    model::AddLayer(model::AddSheet(hub, "Frame", true), "0");
    substitute::WriteTsqFile(hub, (root / "hub.tsq").string());

    for (int n = 1; n <= kDrawings; ++n) {
      const std::string name = DrawingName(n);
      model::Drawing drawing;
      model::SheetModel& main = model::AddSheet(drawing, "Main");
      model::AddLayer(main, "0");
      const std::string hub_path =
          n % 2 == 0 ? Relative(name, "hub.tsq") : (root / "hub.tsq").string();
      AddLink(main, "to-hub", 0, "file://" + hub_path, "Plan");
      links_into_hub.push_back({name, "to-hub", "Floor plan"});
      if (n % 3 == 0) {
        AddLink(main, "to-hub-main", 10, "file://" + Relative(name, "hub.tsq"), "Main");
        links_into_hub.push_back({name, "to-hub-main", "Main"});
      }
      AddLink(main, "to-next", 20, "file://" + Relative(name, DrawingName(n % kDrawings + 1)),
              "Main");
      AddLink(main, "web", 30, "http://www.example.com/" + std::to_string(n));
      AddLink(main, "notes", 40, "file://" + Relative(name, "notes.txt"));
      substitute::WriteTsqFile(drawing, (root / name).string());
    }
    links_into_hub.push_back({"c/moved/hub.tsq", "self", "Floor plan"});
  }

  Ran Tsqlinks(const std::vector<std::string>& arguments) {
    return testing::RunProgram(std::string(TSQ_BINARY_DIR) + "/tsqlinks", arguments, root,
                               scratch.Path());
  }
  void MoveAndRename(const char* write) {
    std::vector<std::string> mv = {"mv", "hub.tsq", "c/moved/hub.tsq"};
    std::vector<std::string> rename = {"rename-sheet", "c/moved/hub.tsq", "Plan", "Floor plan"};
    if (*write) {
      mv.insert(mv.begin() + 1, write);
      rename.insert(rename.begin() + 1, write);
    }
    const Ran moved = Tsqlinks(mv);
    ASSERT_EQ(moved.status, 0) << moved.err;
    const Ran renamed = Tsqlinks(rename);
    ASSERT_EQ(renamed.status, 0) << renamed.err;
  }
  // Whether every drawing of the set reads whole. Right after a kill a
  // save's temporary file may be left (one killed between naming it and
  // renaming it over the drawing); the next save of that drawing removes
  // it, so after a finished run none is left.
  void ExpectEveryDrawingWhole(bool temporaries_allowed = false) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = entry.path().filename().string();
      if (!temporaries_allowed) {
        EXPECT_NE(name.front(), '.') << "a temporary file is left: " << entry.path();
      }
      if (name.front() == '.') continue;
      if (entry.path().extension() != ".tsq") continue;
      EXPECT_NO_THROW(substitute::ReadTsqFile(entry.path().string())) << entry.path();
    }
  }
  void ExpectMovedAndRenamed() {
    EXPECT_FALSE(fs::exists(root / "hub.tsq"));
    const Ran check = Tsqlinks({"check", "."});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    const Ran into = Tsqlinks({"links-to", "--format", "csv", "c/moved/hub.tsq"});
    EXPECT_EQ(into.status, 0) << into.err;
    EXPECT_EQ(static_cast<std::size_t>(std::count(into.out.begin(), into.out.end(), '\n')),
              links_into_hub.size() + 1)
        << into.out;
    const Ran plan = Tsqlinks({"links-to", "c/moved/hub.tsq!Floor plan"});
    EXPECT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(Tsqlinks({"links-to", "c/moved/hub.tsq!Plan"}).status, 1);
  }

  struct IntoHub {
    std::string drawing, object, sheet;
  };
  testing_support::DrawingFolder folder;
  testing_support::DrawingFolder scratch;
  fs::path root;
  std::vector<IntoHub> links_into_hub;
};

TEST_F(MoveSet, AfterMovingADrawingAndRenamingItsSheetEveryLinkOpensItStill) {
  ASSERT_EQ(Tsqlinks({"check", "."}).status, 0);
  const std::string hub_before = testing::Slurp(root / "hub.tsq");
  const Ran dry = Tsqlinks({"mv", "hub.tsq", "c/moved/hub.tsq"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.err.find("nothing written (dry run"), std::string::npos) << dry.err;
  EXPECT_EQ(testing::Slurp(root / "hub.tsq"), hub_before);
  EXPECT_FALSE(fs::exists(root / "c" / "moved" / "hub.tsq"));

  MoveAndRename("--write");
  ExpectEveryDrawingWhole();
  ExpectMovedAndRenamed();
  // The links kept their form: relative ones relative, absolute ones absolute.
  const Ran listed = Tsqlinks({"list", "--format", "csv", "a/d01.tsq", "a/b/d02.tsq"});
  EXPECT_NE(listed.out.find("file://" + (root / "c/moved/hub.tsq").string() + ","),
            std::string::npos)
      << listed.out;
  EXPECT_NE(listed.out.find(",file://../../c/moved/hub.tsq,"), std::string::npos) << listed.out;
  // Running it again finds nothing left to do.
  const Ran again = Tsqlinks({"rename-sheet", "--write", "c/moved/hub.tsq", "Plan", "Floor plan"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find("renamed already"), std::string::npos) << again.err;

  // Every link into the moved drawing, followed in tsqhost, opens it at its sheet.
  const std::string hub = (root / "c" / "moved" / "hub.tsq").string();
  for (const IntoHub& link : links_into_hub) {
    SCOPED_TRACE(link.drawing + " " + link.object);
    tsqhost::SessionConfig config;
    config.drawings = {(root / link.drawing).string()};
    config.module_folder = TSQ_BINARY_DIR;
    config.web_program = "/usr/bin/web-browser";
    config.host.print_reports = false;
    const replay::Script script = replay::ParseScriptText(
        "sheet \"Main\"\nclick left " + link.object + "\nexpect-command ended\n", "follow.tsqs");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(tsqhost::RunSession(config, script, out, err), replay::kExitOk) << err.str();
    EXPECT_NE(out.str().find("\nsheet " + hub + " \"" + link.sheet + "\"\n"), std::string::npos)
        << out.str();
  }
}

TEST_F(MoveSet, ChangesThatCannotBeMadeWriteNothing) {
  fs::create_directories(root / "c" / "odd!name");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"mv", "--write", "hub.tsq", "c/odd!name/hub.tsq"}, "holds \"!\""},
      {{"mv", "--write", "hub.tsq", "c/moved/hub.txt"}, "must be a drawing's (.tsq)"},
      {{"mv", "--write", "hub.tsq", "a/d05.tsq"}, "exists already"},
      {{"mv", "--write", "nosuch.tsq", "c/moved/x.tsq"}, "there is no drawing nosuch.tsq"},
      {{"rename-sheet", "--write", "hub.tsq", "Plan", "Main"}, "has a sheet \"Main\" already"},
      {{"rename-sheet", "--write", "hub.tsq", "Plan", "a!b"}, "must not be empty or hold \"!\""},
      {{"rename-sheet", "--write", "hub.tsq", "Nope", "Other"}, "has no sheet \"Nope\""},
  };
  std::vector<std::string> before;
  for (int n = 1; n <= kDrawings; ++n) before.push_back(testing::Slurp(root / DrawingName(n)));
  before.push_back(testing::Slurp(root / "hub.tsq"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Ran ran = Tsqlinks(c.arguments);
    EXPECT_EQ(ran.status, 2) << ran.err;
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    std::vector<std::string> after;
    for (int n = 1; n <= kDrawings; ++n) after.push_back(testing::Slurp(root / DrawingName(n)));
    after.push_back(testing::Slurp(root / "hub.tsq"));
    EXPECT_TRUE(after == before) << "a drawing changed";
  }
}

// Kills the written runs at points spread over their length, measured on
// an uncut run first; each time every file reads whole, and running the
// same commands again finishes the move.
TEST_F(MoveSet, AKilledMoveOrRenameLeavesWholeFilesAndARerunFinishesIt) {
  const fs::path pristine = scratch.Path() / "pristine";
  fs::copy(root, pristine, fs::copy_options::recursive);
  const auto restore = [&] {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    fs::copy(pristine, root, fs::copy_options::recursive);
  };
  const std::string program = std::string(TSQ_BINARY_DIR) + "/tsqlinks";
  const std::vector<std::vector<std::string>> commands = {
      {"mv", "--write", "hub.tsq", "c/moved/hub.tsq"},
      {"rename-sheet", "--write", "c/moved/hub.tsq", "Plan", "Floor plan"},
  };
  // How long both take uncut.
  const auto start = std::chrono::steady_clock::now();
  MoveAndRename("--write");
  const auto whole = std::chrono::steady_clock::now() - start;

  constexpr int kKills = 8;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    restore();
    const auto at = whole * (kill + 1) / (kKills + 1);
    const auto started = std::chrono::steady_clock::now();
    for (const auto& command : commands) {
      testing_support::Child child = testing_support::StartChild([&] {
        std::vector<std::string> arguments = {program};
        arguments.insert(arguments.end(), command.begin(), command.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::chdir(root.c_str()) != 0) throw std::runtime_error("chdir");
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        throw std::runtime_error("exec");
      });
      testing_support::WaitUntil([&] { return std::chrono::steady_clock::now() - started >= at; },
                                 std::chrono::seconds(60));
      ::kill(child.Pid(), SIGKILL);
      const testing_support::ChildOutcome outcome = child.Wait(std::chrono::seconds(60));
      ASSERT_FALSE(outcome.timed_out);
      if (!outcome.exited) break;  // killed: the rest of the run never came
    }
    ExpectEveryDrawingWhole(true);
    MoveAndRename("--write");
    ExpectEveryDrawingWhole();
    ExpectMovedAndRenamed();
  }
}

}  // namespace
}  // namespace tsqlinks
