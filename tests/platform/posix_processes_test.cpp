// SPDX-License-Identifier: Apache-2.0
// Starting programs on POSIX: arguments reach the program as they are, no
// shell sees them, nothing is left behind, and a program that cannot run
// is named in the failure.
#include "services/posix_processes.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/recorder_record.h"
#include "support/drawing_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DrawingFolder;

// Runs the test in `folder`, so that anything a shell would make of a
// relative name lands there too.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// The started program runs on its own; this waits (boundedly) for its work.
bool AppearsSoon(const fs::path& path) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(PosixProcesses, TheArgumentReachesTheProgramWholeAndNoShellRunsIt) {
  DrawingFolder folder;
  WorkingFolder in(folder.Path());
  // A shell would split this at the blanks, run the commands after ";",
  // and substitute $(...) and `...`.
  const std::string name = "a b; touch injected; $(touch substituted) `touch ticked` > out";
  for (const char* program : {"touch", "/usr/bin/touch"}) {
    SCOPED_TRACE(program);
    if (program[0] == '/' && !fs::exists(program)) continue;
    fs::path file = folder.Path() / name;
    fs::remove(file);
    platform::services::PosixProcesses processes;
    processes.Start(program, {file.string()});
    ASSERT_TRUE(AppearsSoon(file));
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{name});
  }
}

TEST(PosixProcesses, TheStartedProgramIsNoChildOfThisProcess) {
  DrawingFolder folder;
  platform::services::PosixProcesses processes;
  fs::path file = folder.Path() / "started";
  processes.Start("touch", {file.string()});
  ASSERT_TRUE(AppearsSoon(file));
  // Neither the program nor the process that started it is left to reap.
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(PosixProcesses, TheProgramGetsNoneOfOurDescriptorsButTheStandardOnes) {
  DrawingFolder folder;
  const std::string record = folder.PathOf("record");
  // Open without close-on-exec, as a library of the host might leave one.
  const int inherited = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(inherited, 3);
  ::setenv("TSQ_RECORD", record.c_str(), 1);
  platform::services::PosixProcesses processes;
  processes.Start(testing_support::kRecorder, {"http://www.example.com/"});
  ::unsetenv("TSQ_RECORD");
  ::close(inherited);
  ASSERT_TRUE(AppearsSoon(record));
  const testing_support::RecorderRecord started = testing_support::ReadRecorderRecord(record);
  EXPECT_EQ(started.arguments, std::vector<std::string>{"http://www.example.com/"});
  EXPECT_EQ(started.descriptors, (std::vector<int>{0, 1, 2}));
}

TEST(PosixProcesses, AProgramThatCannotRunIsNamed) {
  DrawingFolder folder;
  std::string not_executable = folder.Write("script", "#!/bin/sh\n");
  const std::string programs[] = {folder.PathOf("missing"), "tsq-no-such-program", not_executable,
                                  ""};
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    platform::services::PosixProcesses processes;
    try {
      processes.Start(program, {"http://www.example.com/"});
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + program + "\""), std::string::npos)
          << error.what();
    }
  }
}

TEST(PosixProcesses, AnArgumentHoldingANulIsRefusedRatherThanCut) {
  DrawingFolder folder;
  const std::string cut = folder.PathOf("cut");
  // Cut at its NUL, the argument would name the file "cut".
  const std::string argument = cut + std::string("\0; touch pwned", 14);
  platform::services::PosixProcesses processes;
  try {
    processes.Start("touch", {argument});
    ADD_FAILURE() << "started";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "cannot start \"touch\": argument 1 holds a NUL");
  }
  // A start after it has had its effect by the time this one's shows.
  processes.Start("touch", {cut + ".done"});
  EXPECT_TRUE(AppearsSoon(cut + ".done"));
  EXPECT_FALSE(fs::exists(cut)) << "the program ran with the argument cut at its NUL";
}

}  // namespace
