// SPDX-License-Identifier: Apache-2.0
// Whole sessions, run in-process against the sample drawings from the
// repository's root (the links in them name files relative to it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "apps/tsqhost/session_runner.h"
#include "support/session_fixture.h"
#include "tsqhost/session_run.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

namespace fs = std::filesystem;

using testing::InSourceFolder;
using testing::Outcome;
using testing::ReadFile;

// Feeds short script texts to RunSession and checks what comes back: the exit status, the
// transcript and the text on standard error. Each test goes through Run, which parses its text
// under the name t.tsqs, so a failing step is reported as t.tsqs:LINE, and opens the site plan
// unless the test names other drawings. The base fixture enters the source folder before a test
// and leaves it afterwards; without that, paths such as examples/house.tsq would not resolve.
class SessionTest : public InSourceFolder {
 protected:
  Outcome Run(const std::string& script_text,
              std::vector<std::string> drawings = {"examples/site-plan.tsq"}) {
    return testing::RunScript(testing::SampleConfig(std::move(drawings)),
                              ParseScriptText(script_text, "t.tsqs"));
  }
};

// Compares the whole transcript byte for byte, so a change of wording needs the expected file
// changed with it. ReadFile returns an empty string for a file it cannot open, so a missing
// expected file shows up as a mismatch.
TEST_F(SessionTest, SampleSessionGivesTheExpectedTranscript) {
  Outcome outcome = Run(ReadFile("examples/sample-session.tsqs"));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, kExitOk);
  EXPECT_EQ(outcome.out, ReadFile("tests/tsqhost/expected/sample-session.txt"));
}

TEST_F(SessionTest, StepsAreEchoedBeforeTheirEffects) {
  Outcome outcome = Run("echo \"over the house\"\nmove house\nexpect-cursor 102\n");
  EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
  // The start comes first, then each step and what it changed.
  std::string::size_type started = outcome.out.find("command started\n");
  std::string::size_type heading = outcome.out.find("\n# over the house\n> move house\n");
  std::string::size_type cursor = outcome.out.find("cursor 102\n");
  ASSERT_NE(started, std::string::npos) << outcome.out;
  ASSERT_NE(heading, std::string::npos) << outcome.out;
  ASSERT_NE(cursor, std::string::npos) << outcome.out;
  EXPECT_LT(started, heading);
  // find returns npos, the largest value, for text it does not find, so without the assertions
  // above a missing cursor line would pass this check.
  EXPECT_LT(heading, cursor);
  EXPECT_EQ(outcome.out.find("> echo"), std::string::npos);
  // The transcript has to end with the echo of the last step, since an expectation that holds
  // prints nothing. That line has 20 characters and must start 20 before the end.
  EXPECT_EQ(outcome.out.rfind("> expect-cursor 102\n"),
            outcome.out.size() - std::string("> expect-cursor 102\n").size());
}

// A step that cannot run stops the session with FILE:LINE on standard
// error; the steps after it do not run.
struct FailingStep {
  const char* script;
  const char* message;  // the whole of standard error
};

TEST_F(SessionTest, AFailingStepStopsTheSessionAndNamesItsLine) {
  const FailingStep cases[] = {
      {"move 10 10\nmove nothing-here\n",
       "t.tsqs:2: no object \"nothing-here\" on the active sheet\n"},
      {"click right nothing-here\n", "t.tsqs:1: no object \"nothing-here\" on the active sheet\n"},
      {"expect-prompt \"something else\"\n",
       "t.tsqs:1: expected the prompt \"something else\", but it is \"Point at an object to see "
       "its "
       "links; click empty space to highlight all linked objects — right-click for more "
       "choices\"\n"},
      {"move house\nexpect-cursor 101\n", "t.tsqs:2: expected the cursor 101, but it is 102\n"},
      {"expect-command ended\n", "t.tsqs:1: expected the command to be ended, but it is running\n"},
      {"close document examples/house.tsq\n",
       "t.tsqs:1: no open document \"examples/house.tsq\"\n"},
      {"sheet Attic\n",
       "t.tsqs:1: no sheet \"Attic\" in examples/site-plan.tsq (it has \"Site\", \"Ground floor\", "
       "\"Details\", \"Frame\")\n"},
      {"start\n", "t.tsqs:1: the command is still running\n"},
      {"close window\nactivate\n", "t.tsqs:2: no command is running\n"},
  };
  for (const FailingStep& failing : cases) {
    SCOPED_TRACE(failing.script);
    // The added echo would print its text if the session went on after the failure. Each script
    // ends in a newline, which keeps the echo a step of its own.
    Outcome outcome = Run(std::string(failing.script) + "echo \"not reached\"\n");
    EXPECT_EQ(outcome.status, kExitStepFailed);
    EXPECT_EQ(outcome.err, failing.message);
    EXPECT_EQ(outcome.out.find("not reached"), std::string::npos);
  }
}

TEST_F(SessionTest, AnAnswerNoMenuTookFailsTheScriptAtItsLine) {
  Outcome outcome = Run("# a dismissal for a menu that never comes\nchoose dismiss\nmove 10 10\n");
  EXPECT_EQ(outcome.status, kExitStepFailed);
  EXPECT_EQ(outcome.err, "t.tsqs:2: the answer was never used: no further menu was shown\n");
}

TEST_F(SessionTest, OpeningAMissingDrawingInAStepNamesTheFile) {
  Outcome outcome = Run("open examples/no-such-drawing.tsq\n");
  EXPECT_EQ(outcome.status, kExitStepFailed);
  EXPECT_EQ(outcome.err.rfind("t.tsqs:1: ", 0), 0u) << outcome.err;
  EXPECT_NE(outcome.err.find("no-such-drawing.tsq"), std::string::npos) << outcome.err;
}

// The first drawing opens and the second does not, so the transcript holds the one opened line and
// no start of the command. No step has run yet, so the message begins with the program's name.
TEST_F(SessionTest, ADrawingThatCannotBeOpenedStopsBeforeTheCommandStarts) {
  testing_support::DrawingFolder folder;
  fs::path malformed = folder.Path() / "malformed.tsq";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before a session reads it.
  std::ofstream(malformed) << "{\"format\": \"tsq\", \"version\": 1, \"kind\": \"drawing\",\n"
                              " \"sheets\": [{\"name\": \"S\", \"layers\": [], \"objects\": 3}]}\n";
  struct Case {
    std::string drawing;
    std::string named;  // what standard error names
  } cases[] = {
      {"examples/none.tsq", "none.tsq"},
      {malformed.string(), malformed.string() + ": sheets[0].objects"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.drawing);
    Outcome outcome = Run("move 10 10\n", {"examples/house.tsq", bad.drawing});
    EXPECT_EQ(outcome.status, kExitDrawing);
    EXPECT_EQ(outcome.err.rfind("tsqhost: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(bad.named), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "opened examples/house.tsq\n");
  }
}

TEST_F(SessionTest, SaveWritesTheDrawingItWasAskedFor) {
  testing_support::DrawingFolder folder;
  fs::path copy = folder.Path() / "copy.tsq";
  fs::copy_file("examples/house.tsq", copy);
  // Dated an hour back, so that the save gives a later time even where the file system keeps
  // coarse times.
  fs::last_write_time(copy, fs::file_time_type::clock::now() - std::chrono::hours(1));
  auto before = fs::last_write_time(copy);
  Outcome outcome =
      Run("save " + QuoteWord(copy.string()) + "\n", {copy.string(), "examples/site-plan.tsq"});
  EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
  EXPECT_NE(outcome.out.find("\nsaved " + copy.string() + "\n"), std::string::npos) << outcome.out;
  EXPECT_GT(fs::last_write_time(copy), before);
}

}  // namespace
}  // namespace tsqhost
