// A program killed while it saves a drawing leaves the previous file whole:
// the drawing is written to a temporary file beside it, which replaces the
// old file only once it is complete.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host/attribute.h"
#include "host/error.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;
using testing_support::DrawingFolder;

// A drawing big enough that writing it takes a while: many linked objects.
model::Drawing BigDrawing(std::size_t objects) {
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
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

// Whether the folder holds a temporary file of a save of `name` in progress.
bool SaveInProgress(const DrawingFolder& folder, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), error)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("." + name + ".", 0) == 0) return true;
  }
  return false;
}

// Runs a program that opens `path`, changes the drawing through the host
// and saves it, and kills that program as soon as its save has begun.
// Returns whether it was killed while the temporary file existed (false:
// the save finished first).
bool KillWhileSaving(const DrawingFolder& folder, const std::string& path) {
  // Only this save's temporary file counts.
  EXPECT_FALSE(SaveInProgress(folder, "plan.tsq")) << "a temporary file from before";
  const pid_t child = ::fork();
  if (child == 0) {
    // The child: nothing of the test framework runs here.
    try {
      HostOptions options;
      options.print_reports = false;
      Host host(options);
      auto document = host.OpenDocument(path);
      host.DrawingOf(document).sheets[0]->name = "Changed";
      host.SaveDocument(document);
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  EXPECT_GT(child, 0) << "fork failed";
  if (child <= 0) return false;

  bool killed_mid_save = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (SaveInProgress(folder, "plan.tsq")) {
      ::kill(child, SIGKILL);
      killed_mid_save = true;
      break;
    }
    if (::waitpid(child, &status, WNOHANG) == child) return false;  // finished first
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  if (!killed_mid_save) ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return killed_mid_save && WIFSIGNALED(status);
}

TEST(SavingSafety, KillingTheProgramWhileItSavesLeavesThePreviousFileWhole) {
  DrawingFolder folder;
  const std::string path = folder.PathOf("plan.tsq");
  WriteTsqFile(BigDrawing(5'000), path);
  const std::string before = folder.Read("plan.tsq");

  // The kill may come too late (the save done, the new file in place) on a
  // fast disk; a few tries make sure one lands in the middle of a save.
  int killed_mid_save = 0;
  for (int attempt = 0; attempt < 5 && killed_mid_save == 0; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const bool mid_save = KillWhileSaving(folder, path);
    const std::string after = folder.Read("plan.tsq");
    if (mid_save) {
      ++killed_mid_save;
      EXPECT_EQ(after.size(), before.size());
      EXPECT_TRUE(after == before) << "the previous file changed";
    }
    // Whatever the moment of the kill, the file is a whole drawing.
    model::Drawing read;
    ASSERT_NO_THROW(read = ReadTsqFile(path));
    EXPECT_EQ(read.sheets[0]->objects.size(), 5'000u);
    if (!mid_save) {
      // The save finished: start again from the previous file.
      WriteTsqFile(BigDrawing(5'000), path);
    }
  }
  EXPECT_GT(killed_mid_save, 0) << "no kill landed while the save was writing";
  EXPECT_EQ(ReadTsqFile(path).sheets[0]->name, "Plan");
}

}  // namespace
