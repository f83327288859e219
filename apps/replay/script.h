// SPDX-License-Identifier: Apache-2.0
#pragma once
// Session scripts: the steps tsqhost replays against the substitute host.
// The syntax is described in docs/session-scripts.md; this file turns a
// script's text into steps and steps back into their canonical text.
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialogs.h"

namespace replay {

// The most timer intervals one `tick` step lets pass: 100000 ticks of the
// hover timer are 70 000 seconds of simulated time, and print at most a few
// lines each.
inline constexpr std::int32_t kMaxTicks = 100000;

// A script line that cannot be understood. what() is "FILE:LINE: message";
// a NUL character in the message is shown as \0, so that nothing after it
// is lost.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, const std::string& message);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// The names the link editor's steps accept.
bool IsDialogField(const std::string& control);   // type
bool IsDialogButton(const std::string& control);  // press

enum class Button { kLeft, kRight };

// Where a pointer step points: a position, or the centre of an object of
// the active sheet.
struct Target {
  std::optional<std::string> object;  // object id; when absent, x and y count
  double x = 0.0;
  double y = 0.0;
};

// How a `choose` step answers a menu.
struct MenuAnswer {
  enum class Kind { kItemId, kText, kDismiss };
  Kind kind = Kind::kDismiss;
  std::int32_t item_id = 0;
  std::string text;
};

// One struct per command, holding what its words said.

// move X Y | move OBJECT
struct MoveStep {
  Target target;
};
// click left|right X Y | click left|right OBJECT
struct ClickStep {
  Button button = Button::kLeft;
  Target target;
};
// tick [N]
struct TickStep {
  std::int32_t count = 1;
};
// choose ITEM-ID | "text" | dismiss
struct ChooseStep {
  MenuAnswer answer;
};
// close document [PATH]
struct CloseDocumentStep {
  std::optional<std::string> path;  // none: the active document
};
// close window
struct CloseWindowStep {};
// save [PATH]
struct SaveStep {
  std::optional<std::string> path;  // none: the active document
};
// save-copy PATH
struct SaveCopyStep {
  std::string path;
};
// open PATH
struct OpenStep {
  std::string path;
};
// sheet NAME
struct SheetStep {
  std::string name;
};
// activate
struct ActivateStep {};
// start
struct StartStep {};
// echo TEXT
struct EchoStep {
  std::string text;
};
// expect-prompt TEXT
struct ExpectPromptStep {
  std::string prompt;
};
// expect-cursor N
struct ExpectCursorStep {
  std::int32_t cursor_id = 0;
};
// expect-command running|ended
struct ExpectCommandStep {
  bool running = true;
};

// The link editor, while it is shown:
// type txtHyperlink|txtName|cboSheets "TEXT"
struct TypeStep {
  std::string field;
  std::string text;
};
// press cmdAdd|cmdOK|cmdCancel|cmdBrowse|cmdEditRemove|cmdSheetOK
struct PressStep {
  std::string button;
};
// check chkMakeDefault | uncheck chkMakeDefault
struct CheckStep {
  bool checked = true;
};
// key escape|enter|tab|CODE
struct KeyStep {
  std::int16_t code = 0;
};
// select lvwLinks ROW... | select lvwLinks none
struct SelectRowsStep {
  std::vector<std::int32_t> rows;  // 1-based; empty for none
};
// select cboSheets "ENTRY"
struct SelectSheetStep {
  std::string entry;
};

// The standard dialogs, answered ahead of time:
// answer yes|no|ok|cancel  (the next message box)
struct AnswerStep {
  platform::MessageAnswer answer = platform::MessageAnswer::Ok;
};
// file PATH | file cancel  (the next file dialog)
struct FileStep {
  std::optional<std::string> file;  // none cancels the dialog
};

using StepAction =
    std::variant<MoveStep, ClickStep, TickStep, ChooseStep, CloseDocumentStep, CloseWindowStep,
                 SaveStep, SaveCopyStep, OpenStep, SheetStep, ActivateStep, StartStep, EchoStep,
                 ExpectPromptStep, ExpectCursorStep, ExpectCommandStep, TypeStep, PressStep,
                 CheckStep, KeyStep, SelectRowsStep, SelectSheetStep, AnswerStep, FileStep>;

struct Step {
  int line = 0;  // 1-based line in the script file
  StepAction action;
};

struct Script {
  std::string file;  // as named on the command line, "<stdin>" for standard input
  std::vector<Step> steps;
};

// Parses a whole script; throws ScriptError for the first bad line, before
// any step has run.
Script ParseScript(std::istream& in, const std::string& file);
Script ParseScriptText(const std::string& text, const std::string& file);
// A script file that cannot be opened or read. what() is "cannot open the
// session script PATH: REASON", the reason as the system words it.
class ScriptFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and parses a script file; throws ScriptFileError when the file
// cannot be opened or is a folder, ScriptError for a bad line.
Script LoadScript(const std::string& path);

// The step as a script line in canonical form (single blanks, texts quoted
// when they need it), as the transcript echoes it.
std::string FormatStep(const Step& step);

// Splits a line into words: blanks separate, double quotes keep blanks
// (\" and \\ inside quotes), an unquoted # starts a comment. Throws
// ScriptError for an unterminated quote. Exposed for the tests.
struct Word {
  std::string text;
  bool quoted = false;
};
std::vector<Word> SplitWords(const std::string& line, const std::string& file, int line_number);

// A text as a script word: quoted when it is empty or holds blanks, quotes,
// backslashes or #.
std::string QuoteWord(const std::string& text);

}  // namespace replay
