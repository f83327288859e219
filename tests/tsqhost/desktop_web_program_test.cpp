// SPDX-License-Identifier: Apache-2.0
// A replay without --web-program takes the desktop's default program for
// web pages from a fake XDG tree, records it, and never runs it; without
// one, following a web link is reported. tsqhost runs as a process of its
// own, since the desktop's folders are read once per process.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/drawing_folder.h"

namespace {

namespace fs = std::filesystem;

// The transcript tsqhost prints for a click on the garage, whose link is a
// web address, with the desktop of `folder` and no --web-program.
std::string ReplayWithDesktopOf(const testing_support::DrawingFolder& folder) {
  const std::string dir = folder.Path().string();
  folder.Write("click.tsqs", "click left garage\n");
  const std::string transcript = folder.PathOf("transcript.txt");
  const testing_support::ChildOutcome outcome = testing_support::RunInChild(
      [&]() -> std::string {
        // The transcript to the file; the host's own printing of reports
        // on standard error is not part of it.
        const int out = ::open(transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int none = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (out < 0 || none < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(none, STDERR_FILENO) < 0 || ::chdir(TSQ_SOURCE_DIR) != 0) {
          throw std::runtime_error("cannot set up the replay");
        }
        const std::string program = std::string(TSQ_BINARY_DIR) + "/tsqhost";
        const std::string script = folder.PathOf("click.tsqs");
        std::vector<std::string> environment = {
            "PATH=/usr/bin:/bin",         "HOME=" + dir + "/home",
            "XDG_CONFIG_HOME=" + dir + "/config", "XDG_CONFIG_DIRS=" + dir + "/none",
            "XDG_DATA_HOME=" + dir + "/data",     "XDG_DATA_DIRS=" + dir + "/none",
            "LC_ALL=C",
        };
        std::vector<char*> env;
        for (std::string& variable : environment) env.push_back(variable.data());
        env.push_back(nullptr);
        const char* argv[] = {program.c_str(), "--script", script.c_str(),
                              "examples/site-plan.tsq", nullptr};
        ::execve(program.c_str(), const_cast<char* const*>(argv), env.data());
        throw std::runtime_error("cannot run " + program);
      },
      std::chrono::seconds(60));
  EXPECT_TRUE(outcome.exited && outcome.exit_code == 0)
      << "exit " << outcome.exit_code << ", signal " << outcome.signal << ": " << outcome.message;
  std::ifstream in(transcript);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only what the click did.
  const std::size_t click = text.find("> click left garage\n");
  return click == std::string::npos ? text : text.substr(click);
}

TEST(DesktopWebProgram, AReplayRecordsTheDesktopsProgramAndNeverRunsIt) {
  testing_support::DrawingFolder folder;
  const std::string dir = folder.Path().string();
  fs::create_directories(folder.Path() / "data/applications");
  fs::create_directories(folder.Path() / "config");
  folder.Write("browser", "#!/bin/sh\ntouch " + dir + "/ran\n");
  fs::permissions(folder.Path() / "browser", fs::perms::owner_all);
  folder.Write("data/applications/browser.desktop",
               "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + dir +
                   "/browser --new-window %u\n");
  folder.Write("config/mimeapps.list", "[Default Applications]\ntext/html=browser.desktop\n");

  EXPECT_EQ(ReplayWithDesktopOf(folder),
            "> click left garage\nstarted " + dir + "/browser \"http://www.example.com/garage\"\n");
  // Had it been started, its work would show by now: tsqhost has ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(folder.Path() / "ran")) << "the replay ran the program";
}

TEST(DesktopWebProgram, ADesktopEntryThatWouldBeRefusedIsReportedInTheReplay) {
  testing_support::DrawingFolder folder;
  const std::string dir = folder.Path().string();
  fs::create_directories(folder.Path() / "data/applications");
  fs::create_directories(folder.Path() / "config");
  folder.Write(
      "data/applications/browser.desktop",
      "[Desktop Entry]\nType=Application\nName=Browser\nExec=sh -c '" + dir + "/browser %u'\n");
  folder.Write("config/mimeapps.list", "[Default Applications]\ntext/html=browser.desktop\n");

  EXPECT_EQ(ReplayWithDesktopOf(folder),
            "> click left garage\nreport MHyperlinks:FollowLink(): number 5: cannot start "
            "browser.desktop (" +
                dir + "/data/applications/browser.desktop): its Exec line \"sh -c '" + dir +
                "/browser %u'\" is not valid: word 3 holds \"'\" outside quotes "
                "(tsqHyperlinks412)\n");
}

TEST(DesktopWebProgram, WithoutAProgramForWebPagesFollowingAWebLinkIsReported) {
  testing_support::DrawingFolder folder;
  EXPECT_EQ(ReplayWithDesktopOf(folder),
            "> click left garage\nreport MHyperlinks:FollowLink(): number 5: no program is "
            "registered for .htm files (tsqHyperlinks412)\n");
}

}  // namespace
