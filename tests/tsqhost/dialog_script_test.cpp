// SPDX-License-Identifier: Apache-2.0
// The session-script steps for the link editor and the standard dialogs:
// their canonical forms, what they carry, and the lines that are refused.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "apps/replay/script.h"

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

// One row of the round-trip table: a line as an author may write it and the text FormatStep must
// give for its step. The two are equal where the input is already in canonical form.
struct GoodLine {
  const char* line;
  const char* canonical;
};

// Parses and formats twice, so that the canonical form is proved to be a fixed point: "key 27"
// becomes "key escape", which must come back as "key escape". A step whose formatted text read as
// something else would fail the second half.
TEST(DialogScript, GoodLinesGiveTheirCanonicalStep) {
  const GoodLine lines[] = {
      {"type txtHyperlink \"http://www.example.com/a b\"",
       "type txtHyperlink \"http://www.example.com/a b\""},
      {"type txtName \"\"", "type txtName \"\""},
      {"type cboSheets Details", "type cboSheets Details"},
      {"press cmdCancel", "press cmdCancel"},
      {"press  cmdSheetOK # the sheet panel", "press cmdSheetOK"},
      {"check chkMakeDefault", "check chkMakeDefault"},
      {"uncheck chkMakeDefault", "uncheck chkMakeDefault"},
      {"key escape", "key escape"},
      {"key 27", "key escape"},
      {"key 13", "key enter"},
      {"key tab", "key tab"},
      {"key 65", "key 65"},
      {"select lvwLinks 1 3", "select lvwLinks 1 3"},
      {"select lvwLinks none", "select lvwLinks none"},
      {"select cboSheets \"Ground floor\"", "select cboSheets \"Ground floor\""},
      {"answer yes", "answer yes"},
      {"answer cancel", "answer cancel"},
      {"file \"C:\\\\Plans\\\\site plan.tsq\"", "file \"C:\\\\Plans\\\\site plan.tsq\""},
      {"file examples/house.tsq", "file examples/house.tsq"},
      {"file cancel", "file cancel"},
      // Quoted, a file of that name.
      {"file \"cancel\"", "file \"cancel\""},
  };
  for (const GoodLine& good : lines) {
    SCOPED_TRACE(good.line);
    Script script = ParseScriptText(good.line, "t.tsqs");
    // A fatal check, since steps[0] is read next; it also ends the whole test, so later rows do
    // not run after a wrong count.
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(FormatStep(script.steps[0]), good.canonical);
    Script again = ParseScriptText(good.canonical, "t.tsqs");
    ASSERT_EQ(again.steps.size(), 1u);
    EXPECT_EQ(FormatStep(again.steps[0]), good.canonical);
  }
}

// Looks behind the canonical text at the parsed values. Each action is a variant, so std::get_if
// gives null when the step is of another kind, and the fatal null checks must come before the
// pointers are used.
TEST(DialogScript, StepsCarryTheirControlsRowsKeysAndFiles) {
  Script script = ParseScriptText(
      "select lvwLinks 2 1\nkey tab\nuncheck chkMakeDefault\nfile cancel\nfile \"cancel\"\n",
      "t.tsqs");
  ASSERT_EQ(script.steps.size(), 5u);
  const auto* select = std::get_if<SelectRowsStep>(&script.steps[0].action);
  ASSERT_NE(select, nullptr);
  // The rows keep the order they were written in, 2 before 1; they are not sorted.
  EXPECT_EQ(select->rows, (std::vector<std::int32_t>{2, 1}));
  const auto* key = std::get_if<KeyStep>(&script.steps[1].action);
  ASSERT_NE(key, nullptr);
  // The name is stored as its key code, so "key tab" and "key 9" would carry the same value.
  EXPECT_EQ(key->code, 9);
  const auto* check = std::get_if<CheckStep>(&script.steps[2].action);
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->checked);
  const auto* cancel = std::get_if<FileStep>(&script.steps[3].action);
  ASSERT_NE(cancel, nullptr);
  // The bare word cancel leaves the path unset, while the quoted one below is a path spelled
  // "cancel". The quotes alone make the difference, so the parser must remember them.
  EXPECT_FALSE(cancel->file.has_value());
  const auto* named = std::get_if<FileStep>(&script.steps[4].action);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->file, std::optional<std::string>("cancel"));
}

struct BadLine {
  const char* line;
  const char* message;  // what() of the ScriptError
};

// The table holds whole messages, including the "t.tsqs:1: " prefix, so any change of wording or
// usage text in the parser has to be made here too.
TEST(DialogScript, BadLinesAreRefusedWithTheirLine) {
  const BadLine lines[] = {
      {"type txtHyperlink",
       "t.tsqs:1: wrong number of arguments: 1 given, 2 expected (type "
       "txtHyperlink|txtName|cboSheets \"TEXT\")"},
      {"type lblName x",
       "t.tsqs:1: cannot type into \"lblName\" (txtHyperlink, txtName or cboSheets)"},
      {"type \"txtName\" x", "t.tsqs:1: a control name is not quoted: txtName"},
      {"press cmdApply",
       "t.tsqs:1: no button \"cmdApply\" (cmdAdd, cmdOK, cmdCancel, cmdBrowse, cmdEditRemove or "
       "cmdSheetOK)"},
      {"check txtName", "t.tsqs:1: no check box \"txtName\" (chkMakeDefault)"},
      {"key space", "t.tsqs:1: unknown key space (escape, enter, tab or a key code 1 to 255)"},
      {"key 256", "t.tsqs:1: unknown key 256 (escape, enter, tab or a key code 1 to 255)"},
      {"select lvwLinks",
       "t.tsqs:1: missing what to select: select lvwLinks ROW... | select "
       "lvwLinks none | select cboSheets \"ENTRY\""},
      {"select lvwLinks 0", "t.tsqs:1: a row is a whole number from 1: 0"},
      {"select lvwLinks 1 none", "t.tsqs:1: a row is a whole number from 1: none"},
      {"select txtName x", "t.tsqs:1: cannot select in \"txtName\" (lvwLinks or cboSheets)"},
      {"answer maybe", "t.tsqs:1: unknown answer maybe (yes, no, ok or cancel)"},
      {"answer \"yes\"", "t.tsqs:1: unknown answer yes (yes, no, ok or cancel)"},
      {"file \"\"", "t.tsqs:1: a file path is not empty"},
  };
  for (const BadLine& bad : lines) {
    SCOPED_TRACE(bad.line);
    try {
      ParseScriptText(bad.line, "t.tsqs");
      // Reached only when the parser returned without throwing. The failure is not fatal, so the
      // remaining lines are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
      EXPECT_STREQ(error.what(), bad.message);
    }
  }
}

}  // namespace
}  // namespace tsqhost
