// SPDX-License-Identifier: Apache-2.0
// Whole sessions with the link editor, run in-process on the sample site
// plan from the repository's root: each script under tests/tsqhost/sessions
// gives the transcript under tests/tsqhost/expected. "@ROOT@" in a script
// stands for the repository's root, and the root in a transcript is shown
// as "@ROOT@", with the selection of a field that holds it as "sel ?+?"
// (its numbers count the root's characters), so the files read the same
// on every machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "apps/tsqhost/session_runner.h"
#include "tsqhost/root_names.h"
#include "tsqhost/session_run.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

namespace fs = std::filesystem;

using testing::Outcome;
using testing::ReadFile;

class DialogSession : public testing::InSourceFolder {
 protected:
  Outcome Run(const std::string& script_text, const std::string& file = "t.tsqs") {
    SessionConfig config = testing::SampleConfig({"examples/site-plan.tsq"});
    config.host.print_reports = false;
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    try {
      Script script = ParseScriptText(roots_.InScript(script_text), file);
      outcome.status = RunSession(config, script, out, err);
    } catch (const ScriptError& error) {
      outcome.status = kExitUsage;
      err << error.what() << '\n';
    }
    outcome.out = roots_.OutOfTranscript(out.str());
    outcome.err = testing::ReplaceAll(err.str(), roots_.Root(), "@ROOT@");
    return outcome;
  }

  const testing::RootNames roots_{TSQ_SOURCE_DIR};
};

TEST_F(DialogSession, EachSessionGivesItsExpectedTranscript) {
  for (const char* name : {"dialog-add", "dialog-cancel", "dialog-edit", "dialog-remove",
                           "dialog-browse", "dialog-sheets", "restart-convert-sheets",
                           "relative-links"}) {
    SCOPED_TRACE(name);
    const fs::path script = fs::path("tests/tsqhost/sessions") / (std::string(name) + ".tsqs");
    Outcome outcome = Run(ReadFile(script), script.string());
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, kExitOk);
    EXPECT_EQ(outcome.out,
              ReadFile(fs::path("tests/tsqhost/expected") / (std::string(name) + ".txt")));
  }
}

// A dialog step that cannot run stops the session with FILE:LINE, and the
// steps after it do not run.
struct FailingStep {
  const char* script;
  const char* message;  // the whole of standard error
};

TEST_F(DialogSession, ADialogStepThatCannotRunFailsTheSessionAtItsLine) {
  const FailingStep cases[] = {
      {"type txtName \"x\"\n", "t.tsqs:1: no dialog is shown\n"},
      {"press cmdOK\n", "t.tsqs:1: no dialog is shown\n"},
      {"move 10 10\nkey escape\n", "t.tsqs:2: no dialog is shown\n"},
      {"answer yes\n", "t.tsqs:1: the answer was never used: no further message box was shown\n"},
      {"file a.tsq\n", "t.tsqs:1: the file was never used: no further file dialog was shown\n"},
      // shed has no links: a left click opens the editor in add mode.
      {"click left shed\npress cmdEditRemove\n", "t.tsqs:2: cmdEditRemove is not shown\n"},
      {"click left shed\nselect lvwLinks 1\n", "t.tsqs:2: lvwLinks is not shown\n"},
      {"click left shed\nselect cboSheets \"Site\"\n", "t.tsqs:2: cboSheets is not shown\n"},
      {"click left shed\nmove house\n",
       "t.tsqs:2: the link editor is shown: the drawing takes no pointer input\n"},
      {"click left shed\ntype txtName x\n",
       "t.tsqs:1: the script ended while the link editor was shown\n"},
      // Escape hides the editor: the click step ends, and the next dialog
      // step finds none.
      {"click left shed\nkey escape\npress cmdOK\n", "t.tsqs:3: no dialog is shown\n"},
      {"choose 11\nclick right house\nselect lvwLinks 3\n",
       "t.tsqs:3: lvwLinks has no row 3 (it has 2)\n"},
      {"choose 11\nclick right house\nselect lvwLinks 1 2\n",
       "t.tsqs:3: lvwLinks takes one row at a time (single selection)\n"},
      {"choose 12\nclick right house\nanswer ok\nselect lvwLinks 1 2\npress cmdEditRemove\n",
       "t.tsqs:3: the answer ok is not a button of the message box (yes/no)\n"},
      {"click left shed\ntype txtHyperlink house.tsq\npress cmdAdd\n"
       "select cboSheets Attic\n",
       "t.tsqs:4: cboSheets has no entry \"Attic\" (it has \"Ground floor\", \"First floor\")\n"},
  };
  for (const FailingStep& failing : cases) {
    SCOPED_TRACE(failing.script);
    Outcome outcome = Run(failing.script);
    EXPECT_EQ(outcome.status, kExitStepFailed);
    EXPECT_EQ(outcome.err, failing.message);
  }
}

TEST_F(DialogSession, AMessageBoxOrFileDialogWithoutAnAnswerDeclines) {
  Outcome outcome =
      Run("click left shed\npress cmdBrowse\npress cmdCancel\n"
          "choose 12\nclick right house\nselect lvwLinks 1 2\npress cmdEditRemove\n"
          "move house\nexpect-cursor 102\n");
  EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
  EXPECT_NE(outcome.out.find("  -> cancelled (no answer queued)\n"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("  -> no (no answer queued)\ndialog closed\n"), std::string::npos)
      << outcome.out;
}

}  // namespace
}  // namespace tsqhost
