#pragma once
// Session scripts: the steps tsqhost replays against the substitute host.
// The syntax is described in docs/session-scripts.md; this file turns a
// script's text into steps and steps back into their canonical text.
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tsqhost {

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

enum class StepKind {
  kMove,           // move X Y | move OBJECT
  kClick,          // click left|right X Y | click left|right OBJECT
  kTick,           // tick [N]
  kChoose,         // choose ITEM-ID | "text" | dismiss
  kCloseDocument,  // close document [PATH]
  kCloseWindow,    // close window
  kSave,           // save [PATH]
  kSaveCopy,       // save-copy PATH
  kOpen,           // open PATH
  kSheet,          // sheet NAME
  kActivate,       // activate
  kStart,          // start
  kEcho,           // echo TEXT
  kExpectPrompt,   // expect-prompt TEXT
  kExpectCursor,   // expect-cursor N
  kExpectCommand,  // expect-command running|ended
  // The link editor, while it is shown:
  kType,    // type txtHyperlink|txtName|cboSheets "TEXT"
  kPress,   // press cmdAdd|cmdOK|cmdCancel|cmdBrowse|cmdEditRemove|cmdSheetOK
  kCheck,   // check chkMakeDefault | uncheck chkMakeDefault
  kKey,     // key escape|enter|tab|CODE
  kSelect,  // select lvwLinks ROW... | select lvwLinks none | select cboSheets "ENTRY"
  kAnswer,  // answer yes|no|ok|cancel  (the next message box)
  kFile,    // file PATH | file cancel   (the next file dialog)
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

struct Step {
  StepKind kind = StepKind::kEcho;
  int line = 0;                     // 1-based line in the script file
  Target target;                    // move, click
  Button button = Button::kLeft;    // click
  std::int32_t count = 1;           // tick; expect-cursor's cursor id
  MenuAnswer answer;                // choose
  std::optional<std::string> path;  // close document, save, open
  std::string text;                 // sheet, echo, expect-prompt; expect-command's state;
                                    // type, select cboSheets; answer (yes, no, ok, cancel)
  std::string control;              // type, press, check, select
  bool checked = true;              // check (True), uncheck (False)
  std::int16_t key = 0;             // key: the key code
  std::vector<std::int32_t> rows;   // select lvwLinks: 1-based rows; empty for none
  std::optional<std::string> file;  // file: the path; none cancels the dialog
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

}  // namespace tsqhost
