// SPDX-License-Identifier: Apache-2.0
// Reading a drawing when memory runs out: each read runs in a child process
// whose address space is capped a little above what it uses, opens a small
// drawing, then follows a link to a large one. Whatever the cap, the large
// read either succeeds or fails with "Out of memory" naming the file; the
// process does not die, and the small drawing stays open.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/attribute.h"
#include "host/error.h"
#include "links/names.h"
#include "navigation/follow_link.h"
#include "substitute/tsq_file.h"
#include "support/session_fixture.h"

namespace {

using namespace substitute;
using testing_support::SessionFixture;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A drawing of `objects` rectangles, every tenth with a link.
model::Drawing LargeDrawing(std::size_t objects) {
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "Plan");
  model::AddLayer(sheet, "0");
  for (std::size_t i = 0; i < objects; ++i) {
    model::ObjectModel& object = model::AddObject(
        sheet, "object-" + std::to_string(i), model::Shape::kRect,
        {static_cast<double>(i % 1000), static_cast<double>(i / 1000), 0.5, 0.25}, "0");
    if (i % 10 == 0) {
      model::AddAttribute(model::AddAttributeSet(object, "_Hyperlinks"), "link<DEFAULT>", 8,
                          std::string("http://www.example.com/page/") + std::to_string(i));
    }
  }
  return drawing;
}

std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

struct ChildResult {
  bool exited = false;  // normally, not by a signal
  int status = 0;
  std::string output;
};

// Runs `body` in a child process and collects what it writes; the child is
// killed and the result marked when it outlives `deadline`.
template <class Body>
ChildResult RunInChild(Body body, std::chrono::seconds deadline) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    const std::string output = body();
    const ssize_t written = ::write(pipe_ends[1], output.data(), output.size());
    ::_exit(written == static_cast<ssize_t>(output.size()) ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  ChildResult result;
  const auto give_up = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      result.output = "(killed after the deadline)";
      ::close(pipe_ends[0]);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  result.exited = WIFEXITED(status);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
  return result;
}

TEST(TsqMemory, RunningOutOfMemoryFailsThatOneReadAndTheOtherDrawingsStay) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than any cap allows";
  SessionFixture f;
  const std::string large = f.folder.PathOf("large.tsq");
  WriteTsqFile(LargeDrawing(200'000), large);
  const std::size_t file_size = std::filesystem::file_size(large);

  std::size_t refused = 0;
  std::size_t loaded = 0;
  // Caps from a little more than the file to several times it, so that the
  // read fails at each of its stages: the file's bytes, the parser, the model.
  for (double times : {1.2, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 12.0}) {
    SCOPED_TRACE(times);
    const ChildResult result = RunInChild(
        [&]() -> std::string {
          f.Open(testing_support::SmallDrawing(), "plan.tsq");
          f.Start();
          f.State().CurrentObject = f.host.FindObject("linked");
          // The link opens the sheet "Plan" of the large drawing.
          const std::string link = "file://" + large;
          f.State()
              .CurrentObject->AttributeSets()
              ->Add(links::kSheetEntrySetName)
              ->Add(link, host::kTextAttributeType)
              ->SetValue(link + "!Plan");
          const rlimit cap{
              AddressSpaceInUse() + static_cast<rlim_t>(times * static_cast<double>(file_size)),
              RLIM_INFINITY};
          if (::setrlimit(RLIMIT_AS, &cap) != 0) return "setrlimit failed";
          try {
            navigation::FollowLink(f.library, link);
            f.host.RunPending();
          } catch (const std::exception& error) {
            return std::string("escaped: ") + error.what();
          }
          const std::size_t open = f.host.OpenDocuments().size();
          if (!f.log.escaped.empty()) return "escaped: " + f.log.escaped.front();
          if (f.log.reports.empty()) return open == 2 ? "loaded" : "nothing reported";
          const auto& report = f.log.reports.front();
          return "report " + std::to_string(report.number) + " open " + std::to_string(open) +
                 ": " + report.description;
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(result.exited) << "the child died of signal " << result.status << " "
                               << result.output;
    if (result.output == "loaded") {
      ++loaded;
      continue;
    }
    EXPECT_EQ(result.output, "report 7 open 1: Out of memory: " + large +
                                 " needs more memory than is free to read");
    ++refused;
  }
  EXPECT_GE(refused, 2u) << "no cap was low enough to make the read fail";
  EXPECT_GE(loaded, 1u) << "no cap was high enough to read the drawing";
}

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes.
std::size_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

TEST(TsqMemory, SavingTakesLittleMemoryBesideTheDrawing) {
  const ChildResult result = RunInChild(
      []() -> std::string {
        SessionFixture f;
        const std::size_t before = StatusBytes("VmRSS");
        auto document = f.Open(LargeDrawing(200'000), "large.tsq");
        const std::size_t open = StatusBytes("VmRSS");
        // Resets the peak to what is in use now.
        std::ofstream("/proc/self/clear_refs") << "5";
        f.host.SaveDocument(document);
        const std::size_t peak = StatusBytes("VmHWM");
        const std::size_t file = std::filesystem::file_size(f.folder.PathOf("large.tsq"));
        if (before == 0 || open <= before || peak == 0) return "no memory figures";
        // Beside the drawing, a save may take a fifth of what the drawing
        // takes; a copy of the whole file would take more.
        const std::size_t drawing = open - before;
        std::ostringstream report;
        report << (peak <= open + drawing / 5 ? "ok" : "too much") << ": drawing " << drawing
               << ", file " << file << ", peak beyond the drawing " << (peak - open);
        return report.str();
      },
      std::chrono::seconds(120));
  ASSERT_TRUE(result.exited) << "the child died of signal " << result.status;
  EXPECT_EQ(result.output.rfind("ok: ", 0), 0u) << result.output;
}

}  // namespace
