// SPDX-License-Identifier: Apache-2.0
// A program killed while it saves a drawing leaves the previous file whole
// and no temporary file behind: the drawing is written to an unnamed file
// that takes the old file's place only once it is complete; where a named
// temporary file is used instead, the next save removes what a killed one
// left.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/attribute.h"
#include "substitute/tsq_file.h"
#include "support/child_process.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;
using testing_support::DrawingFolder;

// A drawing big enough that writing it takes a while: many linked objects.
model::Drawing BigDrawing(std::size_t objects, const std::string& sheet_name) {
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, sheet_name);
  model::AddLayer(sheet, "0");
  for (std::size_t i = 0; i < objects; ++i) {
    model::ObjectModel& object = model::AddObject(
        sheet, "o" + std::to_string(i), model::Shape::kRect,
        {static_cast<double>(i), 0.0, 1.0, 1.0}, "0");
    model::AddAttribute(model::AddAttributeSet(object, "_Hyperlinks"), "site<DEFAULT>",
                        host::kTextAttributeType,
                        "http://www.example.com/plans/" + std::to_string(i) + "/index.html");
  }
  return drawing;
}

// Whether process `pid` holds a file of `folder` open other than `except`:
// the temporary file of a save under way, named or not.
bool WritesInFolder(pid_t pid, const std::filesystem::path& folder, const std::string& except) {
  std::error_code error;
  const std::string prefix = folder.string() + "/";
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code link_error;
    const std::string target = std::filesystem::read_symlink(entry.path(), link_error).string();
    if (!link_error && target.rfind(prefix, 0) == 0 && target != except) return true;
  }
  return false;
}

enum class SaveSeen { kWriting, kEnded, kNeither };

// Waits until the child writes its temporary file in `folder` or has
// ended (an ended child holds no file open, so there is nothing more to
// wait for), at most 30 seconds.
SaveSeen WaitForTheSave(const testing_support::Child& child, const std::filesystem::path& folder,
                        const std::string& except) {
  SaveSeen seen = SaveSeen::kNeither;
  testing_support::WaitUntil(
      [&] {
        if (WritesInFolder(child.Pid(), folder, except)) {
          seen = SaveSeen::kWriting;
        } else if (child.HasEnded()) {
          seen = SaveSeen::kEnded;
        }
        return seen != SaveSeen::kNeither;
      },
      std::chrono::seconds(30));
  return seen;
}

TEST(SavingSafety, TheWaitForASaveEndsWhenTheChildEndsWithoutOne) {
  DrawingFolder folder;
  const std::string path = folder.PathOf("plan.tsq");
  const struct {
    const char* what;
    std::function<void()> body;
    int exit_code;
  } cases[] = {
      {"a child that returns", [] {}, 0},
      {"a child that throws", [] { throw std::runtime_error("no save"); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::Child child = testing_support::StartChild(c.body);
    ASSERT_GT(child.Pid(), 0) << "fork failed";
    EXPECT_EQ(WaitForTheSave(child, folder.Path(), path), SaveSeen::kEnded);
    // Seeing the end leaves the child to be reaped, with its outcome.
    const testing_support::ChildOutcome outcome = child.Wait(std::chrono::seconds(30));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exit_code, c.exit_code);
  }
}

struct KillCase {
  const char* behaviour;
  bool named_temporary;
};

TEST(SavingSafety, AKilledSaveLeavesThePreviousFileWholeAndNoTemporaryFile) {
  constexpr std::size_t kObjects = 5'000;
  const KillCase cases[] = {
      {"an unnamed temporary file vanishes with the process", false},
      {"a named temporary file is removed by the next save", true},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    DrawingFolder folder;
    const std::string path = folder.PathOf("plan.tsq");
    WriteTsqFile(BigDrawing(kObjects, "Plan"), path);
    const std::string before = folder.Read("plan.tsq");
    const model::Drawing changed = BigDrawing(kObjects, "Changed");

    // The kill may come too late (the save done) on a fast disk; a few
    // tries make sure one lands in the middle of a save.
    bool killed_mid_save = false;
    for (int attempt = 0; attempt < 10 && !killed_mid_save; ++attempt) {
      SCOPED_TRACE("attempt " + std::to_string(attempt));
      testing_support::Child child = testing_support::StartChild([&] {
        AtomicWriteOptions options;
        options.named_temporary = c.named_temporary;
        WriteTsqFile(changed, path, options);
      });
      ASSERT_GT(child.Pid(), 0) << "fork failed";
      const SaveSeen seen = WaitForTheSave(child, folder.Path(), path);
      ASSERT_NE(seen, SaveSeen::kNeither) << "the child neither wrote nor ended";
      killed_mid_save = seen == SaveSeen::kWriting;
      if (killed_mid_save) ::kill(child.Pid(), SIGKILL);
      const testing_support::ChildOutcome outcome = child.Wait(std::chrono::seconds(30));
      ASSERT_FALSE(outcome.timed_out);
      if (outcome.exited) {
        // The save finished first: start again from the previous file.
        killed_mid_save = false;
        EXPECT_EQ(outcome.exit_code, 0);
        WriteTsqFile(BigDrawing(kObjects, "Plan"), path);
        continue;
      }
      EXPECT_TRUE(folder.Read("plan.tsq") == before) << "the previous file changed";
      if (!c.named_temporary) {
        EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"plan.tsq"});
      }
    }
    ASSERT_TRUE(killed_mid_save) << "no kill landed while the save was writing";
    EXPECT_EQ(ReadTsqFile(path).sheets[0]->name, "Plan");

    WriteTsqFile(changed, path);
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"plan.tsq"});
    EXPECT_EQ(ReadTsqFile(path).sheets[0]->name, "Changed");
  }
}

}  // namespace
