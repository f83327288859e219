/*
 * Turns the text of a session script into a list of steps, and writes a step back as script text.
 * ParseScript reads line by line: SplitWords cuts a line into words and notes which were quoted,
 * and a LineParser made for that line finds the command's parse function and fills in one Step.
 * The quoted flag stays with each word because it tells keywords and numbers from plain text. The
 * first error ends the parse with a ScriptError. FormatStep and QuoteWord apply the same quoting
 * rules in reverse, so a change of syntax concerns both directions.
 */
#include "apps/tsqhost/script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "apps/tsqhost/text_format.h"

namespace tsqhost {

namespace {

// A message with its NUL characters written as \0: what() ends at the
// first NUL, and a terminal shows none.
std::string Visible(const std::string& message) {
  std::string visible;
  for (char c : message) {
    if (c == '\0') {
      visible += "\\0";
    } else {
      visible += c;
    }
  }
  return visible;
}

std::string Located(const std::string& file, int line, const std::string& message) {
  if (line <= 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ": " + message;
}

// Counting \r as a blank lets lines with CRLF ends parse, since getline takes off only the \n.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Keys a `key` step names in words.
struct NamedKey {
  const char* name;
  std::int16_t code;
};
// ParseKey goes through this table from name to code and KeyName from code to name, so both
// columns must stay unique.
constexpr NamedKey kNamedKeys[] = {{"escape", 27}, {"enter", 13}, {"tab", 9}};

constexpr const char* kDialogFields[] = {"txtHyperlink", "txtName", "cboSheets"};
constexpr const char* kDialogButtons[] = {"cmdAdd",    "cmdOK",         "cmdCancel",
                                          "cmdBrowse", "cmdEditRemove", "cmdSheetOK"};

// The match is exact and case-sensitive. N is deduced from the array, so adding a name to a list
// needs no count changed.
template <std::size_t N>
bool OneOf(const std::string& name, const char* const (&names)[N]) {
  for (const char* candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

template <std::size_t N>
std::string ListOf(const char* const (&names)[N]) {
  std::string list;
  for (std::size_t i = 0; i < N; ++i) {
    // The last name is preceded by " or " and those between by a comma: the three fields give
    // "txtHyperlink, txtName or cboSheets".
    list += i == 0 ? "" : (i + 1 == N ? " or " : ", ");
    list += names[i];
  }
  return list;
}

const char* KeyName(std::int16_t code) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == code) return key.name;
  }
  // Null tells FormatStep to write the code as a number instead.
  return nullptr;
}

std::optional<double> ParseNumber(const Word& word) {
  if (word.quoted || word.text.empty()) return std::nullopt;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here: +2.5
  // reads as 2.5.
  if (*first == '+') ++first;
  double value = 0.0;
  auto [end, error] = std::from_chars(first, last, value);
  // The number must use up the whole word, which refuses 12mm. from_chars also reads inf and nan,
  // and isfinite turns those away.
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Takes no leading plus, unlike ParseNumber. 1.5 fails because reading stops at the point, and a
// value beyond 32 bits fails through the error code.
std::optional<std::int32_t> ParseInteger(const Word& word) {
  if (word.quoted || word.text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* last = word.text.data() + word.text.size();
  auto [end, error] = std::from_chars(word.text.data(), last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// Parses one line's words into a step.
class LineParser {
 public:
  // Only a reference to the file name is kept, so that string must outlive the parser. There must
  // be at least one word, because Parse reads words_[0] without a check.
  LineParser(const std::string& file, int line, std::vector<Word> words)
      : file_(file), line_(line), words_(std::move(words)) {}

  Step Parse();

 private:
  // The commands a script knows, by name.
  struct CommandSyntax {
    const char* name;
    void (LineParser::*parse)();
  };
  static const CommandSyntax kCommands[];

  // One parse function per command: each checks its arguments and fills in
  // the step.
  void ParseMove() {
    step_.kind = StepKind::kMove;
    ParseTarget(1, "move X Y | move OBJECT-ID");
  }

  void ParseClick() {
    step_.kind = StepKind::kClick;
    const char* usage = "click left|right X Y | click left|right OBJECT-ID";
    // This test also protects ParseTarget, which subtracts 2 from the word count and would wrap
    // around with fewer words.
    if (words_.size() < 2) Fail(std::string("missing button: ") + usage);
    const Word& button = words_[1];
    if (!button.quoted && button.text == "left") {
      step_.button = Button::kLeft;
    } else if (!button.quoted && button.text == "right") {
      step_.button = Button::kRight;
    } else {
      Fail("unknown button \"" + button.text + "\" (left or right)");
    }
    ParseTarget(2, usage);
  }

  void ParseTick() {
    step_.kind = StepKind::kTick;
    ArgumentCount(0, 1, "tick [N]");
    if (words_.size() == 2) {
      std::int64_t n = 0;
      const std::string& text = words_[1].text;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      // from_chars moves end past all the digits even when the value does not fit, so
      // 99999999999999999999 still counts as whole and gets the range message, while 3x and 2.5
      // get the one below.
      const bool whole = !words_[1].quoted && !text.empty() && end == text.data() + text.size();
      if (whole && (error == std::errc::result_out_of_range || n > kMaxTicks)) {
        Fail("tick count out of range: " + Arg(1) + " (at most " + std::to_string(kMaxTicks) + ")");
      }
      if (!whole || error != std::errc() || n < 1) {
        Fail("tick count must be a whole number of at least 1: " + Arg(1));
      }
      // n lies between 1 and kMaxTicks here. Without an argument the step keeps the count it was
      // created with.
      step_.count = static_cast<std::int32_t>(n);
    }
  }

  void ParseChoose() {
    step_.kind = StepKind::kChoose;
    ArgumentCount(1, 1, "choose ITEM-ID | \"TEXT\" | dismiss");
    const Word& word = words_[1];
    // The order of these tests gives the word its meaning: 12 is an item id, a bare dismiss is no
    // choice, and the rest is item text. Quotes force text, so choose "12" stores the text 12.
    if (auto id = ParseInteger(word)) {
      if (*id == 0) Fail("item id 0 means no choice: write \"choose dismiss\"");
      step_.answer = {MenuAnswer::Kind::kItemId, *id, {}};
    } else if (!word.quoted && word.text == "dismiss") {
      step_.answer = {MenuAnswer::Kind::kDismiss, 0, {}};
    } else {
      step_.answer = {MenuAnswer::Kind::kText, 0, word.text};
    }
  }

  void ParseClose() {
    const char* usage = "close document [PATH] | close window";
    if (words_.size() < 2) Fail(std::string("missing what to close: ") + usage);
    if (!words_[1].quoted && words_[1].text == "document") {
      step_.kind = StepKind::kCloseDocument;
    } else if (!words_[1].quoted && words_[1].text == "window") {
      step_.kind = StepKind::kCloseWindow;
    } else {
      Fail("cannot close \"" + words_[1].text + "\" (document or window)");
    }
    // The kind must be set before this call, because ArgumentCount uses it to leave out the second
    // word: "close document a.dft" has three words but counts as one argument.
    ArgumentCount(0, step_.kind == StepKind::kCloseDocument ? 1 : 0, usage);
    if (words_.size() == 3) step_.path = words_[2].text;
  }

  void ParseSave() {
    step_.kind = StepKind::kSave;
    ArgumentCount(0, 1, "save [PATH]");
    if (words_.size() == 2) step_.path = words_[1].text;
  }

  void ParseSaveCopy() {
    step_.kind = StepKind::kSaveCopy;
    ArgumentCount(1, 1, "save-copy PATH");
    step_.path = words_[1].text;
  }

  void ParseOpen() {
    step_.kind = StepKind::kOpen;
    ArgumentCount(1, 1, "open PATH");
    step_.path = words_[1].text;
  }

  void ParseSheet() {
    step_.kind = StepKind::kSheet;
    ArgumentCount(1, 1, "sheet \"NAME\"");
    step_.text = words_[1].text;
  }

  void ParseActivate() {
    step_.kind = StepKind::kActivate;
    ArgumentCount(0, 0, "activate");
  }

  void ParseStart() {
    step_.kind = StepKind::kStart;
    ArgumentCount(0, 0, "start");
  }

  void ParseEcho() {
    step_.kind = StepKind::kEcho;
    ArgumentCount(1, 1, "echo \"TEXT\"");
    step_.text = words_[1].text;
  }

  void ParseExpectPrompt() {
    step_.kind = StepKind::kExpectPrompt;
    ArgumentCount(1, 1, "expect-prompt \"TEXT\"");
    step_.text = words_[1].text;
  }

  void ParseExpectCursor() {
    step_.kind = StepKind::kExpectCursor;
    ArgumentCount(1, 1, "expect-cursor CURSOR-ID");
    auto id = ParseInteger(words_[1]);
    if (!id) Fail("cursor id must be a whole number: " + Arg(1));
    // The cursor id shares the count field with tick, and FormatStep reads it back from there.
    step_.count = *id;
  }

  void ParseExpectCommand() {
    step_.kind = StepKind::kExpectCommand;
    ArgumentCount(1, 1, "expect-command running|ended");
    if (words_[1].quoted || (words_[1].text != "running" && words_[1].text != "ended")) {
      Fail("unknown command state \"" + words_[1].text + "\" (running or ended)");
    }
    step_.text = words_[1].text;
  }

  void ParseType() {
    step_.kind = StepKind::kType;
    // The count is checked first because Control and words_[2] index the words without a bounds
    // check.
    ArgumentCount(2, 2, "type txtHyperlink|txtName|cboSheets \"TEXT\"");
    step_.control = Control(1);
    if (!IsDialogField(step_.control)) {
      Fail("cannot type into \"" + step_.control + "\" (" + ListOf(kDialogFields) + ")");
    }
    step_.text = words_[2].text;
  }

  void ParsePress() {
    step_.kind = StepKind::kPress;
    ArgumentCount(1, 1, "press BUTTON");
    step_.control = Control(1);
    if (!IsDialogButton(step_.control)) {
      Fail("no button \"" + step_.control + "\" (" + ListOf(kDialogButtons) + ")");
    }
  }

  void ParseCheck() {
    const std::string& name = words_[0].text;
    step_.kind = StepKind::kCheck;
    // check and uncheck both lead here from kCommands, so the command name itself gives the wanted
    // state.
    step_.checked = name == "check";
    ArgumentCount(1, 1, name + " chkMakeDefault");
    step_.control = Control(1);
    if (step_.control != "chkMakeDefault") {
      Fail("no check box \"" + step_.control + "\" (chkMakeDefault)");
    }
  }

  void ParseKey() {
    step_.kind = StepKind::kKey;
    ArgumentCount(1, 1, "key escape|enter|tab|CODE");
    std::optional<std::int16_t> code;
    for (const NamedKey& key : kNamedKeys) {
      if (!words_[1].quoted && words_[1].text == key.name) code = key.code;
    }
    // A number is used only when no name matched, and a quoted word fails both tests. "key 27" and
    // "key escape" store the same code, so FormatStep writes both as "key escape".
    if (auto number = ParseInteger(words_[1]); !code && number && *number >= 1 && *number <= 255) {
      code = static_cast<std::int16_t>(*number);
    }
    if (!code) Fail("unknown key " + Arg(1) + " (escape, enter, tab or a key code 1 to 255)");
    step_.key = *code;
  }

  void ParseSelect() {
    step_.kind = StepKind::kSelect;
    const char* usage =
        "select lvwLinks ROW... | select lvwLinks none | select cboSheets \"ENTRY\"";
    if (words_.size() < 3) Fail(std::string("missing what to select: ") + usage);
    step_.control = Control(1);
    if (step_.control == "lvwLinks") {
      // Rows left empty stand for a cleared selection, which FormatStep writes as none again. A
      // quoted "none" goes on to the row loop and is refused there.
      if (words_.size() == 3 && !words_[2].quoted && words_[2].text == "none") {
        return;
      }
      for (std::size_t i = 2; i < words_.size(); ++i) {
        auto row = ParseInteger(words_[i]);
        if (!row || *row < 1) Fail("a row is a whole number from 1: " + Arg(i));
        // Rows are stored counted from 1, as written, with their order and repeats kept. There is
        // no upper limit here, since the list's length is not known while parsing.
        step_.rows.push_back(*row);
      }
    } else if (step_.control == "cboSheets") {
      ArgumentCount(2, 2, usage);
      step_.text = words_[2].text;
    } else {
      Fail("cannot select in \"" + step_.control + "\" (lvwLinks or cboSheets)");
    }
  }

  void ParseAnswer() {
    step_.kind = StepKind::kAnswer;
    ArgumentCount(1, 1, "answer yes|no|ok|cancel");
    const std::string& answer = words_[1].text;
    if (words_[1].quoted ||
        (answer != "yes" && answer != "no" && answer != "ok" && answer != "cancel")) {
      Fail("unknown answer " + Arg(1) + " (yes, no, ok or cancel)");
    }
    step_.text = answer;
  }

  void ParseFile() {
    step_.kind = StepKind::kFile;
    ArgumentCount(1, 1, "file PATH | file cancel");
    if (words_[1].text.empty()) Fail("a file path is not empty");
    // An unset file stands for cancel. With quotes, file "cancel" names a file called cancel.
    if (words_[1].quoted || words_[1].text != "cancel") step_.file = words_[1].text;
  }

  // Being noreturn, this lets callers use an optional right after testing it, and lets Parse end
  // without a return.
  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError(file_, line_, message);
  }

  std::string Arg(std::size_t index) const { return QuoteWord(words_[index].text); }

  // A control's name: a plain word.
  std::string Control(std::size_t index) const {
    if (words_[index].quoted) Fail("a control name is not quoted: " + Arg(index));
    return words_[index].text;
  }

  // Checks the number of words after the command name (and, for the
  // two-word commands, after the second word too: `fixed` counts them).
  void ArgumentCount(std::size_t min, std::size_t max, const std::string& usage) const {
    // Only the close commands have a fixed second word. The size test keeps the subtraction below
    // from wrapping around when that word is absent.
    std::size_t fixed = words_.size() >= 2 && (step_.kind == StepKind::kCloseDocument ||
                                               step_.kind == StepKind::kCloseWindow)
                            ? 1
                            : 0;
    std::size_t given = words_.size() - 1 - fixed;
    if (given < min || given > max) {
      std::string expected =
          min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
      Fail("wrong number of arguments: " + std::to_string(given) + " given, " + expected +
           " expected (" + usage + ")");
    }
  }

  void ParseTarget(std::size_t first, const std::string& usage) {
    // The caller must make sure that first is not above the word count, or this unsigned
    // subtraction wraps around. One word left is an object id, even if it looks like a number, so
    // "move 12" means object 12; two words are X and Y.
    std::size_t given = words_.size() - first;
    if (given == 1) {
      step_.target.object = words_[first].text;
      if (words_[first].text.empty()) Fail("an object id is not empty");
      return;
    }
    if (given != 2) {
      // This figure covers all words after the command name, so "click left 1 2 3" reports 4
      // given, the button included.
      Fail("wrong number of arguments: " + std::to_string(words_.size() - 1) + " given (" + usage +
           ")");
    }
    auto x = ParseNumber(words_[first]);
    if (!x) Fail("X is not a number: " + Arg(first));
    auto y = ParseNumber(words_[first + 1]);
    if (!y) Fail("Y is not a number: " + Arg(first + 1));
    step_.target.x = *x;
    step_.target.y = *y;
  }

  const std::string& file_;
  int line_;
  std::vector<Word> words_;
  // Filled in by a single parse function and returned by value. Failures throw, so a half-filled
  // step does not leave the parser.
  Step step_;
};

// A new command needs an entry here, its parse function and a case in FormatStep. Names must be
// unique, as Parse takes the first match.
const LineParser::CommandSyntax LineParser::kCommands[] = {
    {"move", &LineParser::ParseMove},
    {"click", &LineParser::ParseClick},
    {"tick", &LineParser::ParseTick},
    {"choose", &LineParser::ParseChoose},
    {"close", &LineParser::ParseClose},
    {"save", &LineParser::ParseSave},
    {"save-copy", &LineParser::ParseSaveCopy},
    {"open", &LineParser::ParseOpen},
    {"sheet", &LineParser::ParseSheet},
    {"activate", &LineParser::ParseActivate},
    {"start", &LineParser::ParseStart},
    {"echo", &LineParser::ParseEcho},
    {"expect-prompt", &LineParser::ParseExpectPrompt},
    {"expect-cursor", &LineParser::ParseExpectCursor},
    {"expect-command", &LineParser::ParseExpectCommand},
    {"type", &LineParser::ParseType},
    {"press", &LineParser::ParsePress},
    {"check", &LineParser::ParseCheck},
    {"uncheck", &LineParser::ParseCheck},
    {"key", &LineParser::ParseKey},
    {"select", &LineParser::ParseSelect},
    {"answer", &LineParser::ParseAnswer},
    {"file", &LineParser::ParseFile},
};

Step LineParser::Parse() {
  const std::string& name = words_[0].text;
  step_.line = line_;
  // Without this test a quoted "move" would run as the command, since the lookup below compares
  // only the text.
  if (words_[0].quoted) Fail("a command name is not quoted: \"" + name + "\"");
  for (const CommandSyntax& command : kCommands) {
    if (name == command.name) {
      (this->*command.parse)();
      return step_;
    }
  }
  Fail("unknown command \"" + name + "\"");
}

}  // namespace

bool IsDialogField(const std::string& control) { return OneOf(control, kDialogFields); }
bool IsDialogButton(const std::string& control) { return OneOf(control, kDialogButtons); }

// what() holds location and message together, while message_ keeps the message alone for callers
// that show the place themselves. Both pass through Visible, so neither is cut short at a NUL.
ScriptError::ScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(Visible(Located(file, line, message))),
      file_(file),
      line_(line),
      message_(Visible(message)) {}

// Returns the words in order, without their quotes and with escapes resolved. A blank line or one
// with only a comment gives an empty list.
std::vector<Word> SplitWords(const std::string& line, const std::string& file, int line_number) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // This is tested only where a word could begin, so a#b is one word, while in a #b the comment
    // starts after a.
    if (line[i] == '#') break;
    Word word;
    if (line[i] == '"') {
      // Set before any character is read, so "" still yields a word: an empty one that counts as
      // an argument.
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        word.text += c;
      }
      if (!closed) throw ScriptError(file, line_number, "unterminated quoted text");
      // Without this test "a"b would quietly become two words. A # may follow directly, because it
      // starts a comment.
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        throw ScriptError(file, line_number, "a blank must follow the closing quote");
      }
    } else {
      while (i < line.size() && !IsBlank(line[i])) {
        if (line[i] == '"') {
          throw ScriptError(file, line_number, "a quote inside a word: quote the whole word");
        }
        word.text += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The reverse of SplitWords for a single word. C:\x becomes "C:\\x", which reads back as C:\x, and
// empty text becomes "" so that it remains a word.
std::string QuoteWord(const std::string& text) {
  bool plain = !text.empty();
  for (char c : text) {
    if (IsBlank(c) || c == '"' || c == '\\' || c == '#') plain = false;
  }
  if (plain) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

Script ParseScript(std::istream& in, const std::string& file) {
  Script script;
  script.file = file;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    ++number;
    // A byte-order mark before the first line is no part of the script.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    std::vector<Word> words = SplitWords(line, file, number);
    // This skip also meets LineParser's need for at least one word.
    if (words.empty()) continue;
    script.steps.push_back(LineParser(file, number, std::move(words)).Parse());
  }
  // getline ends the loop in the same way at the end of the input and on a read error. Without
  // this test a script cut short by an error would pass as complete.
  if (in.bad()) throw ScriptError(file, number, "cannot read further");
  return script;
}

Script ParseScriptText(const std::string& text, const std::string& file) {
  std::istringstream in(text);
  return ParseScript(in, file);
}

// A file that cannot be opened raises ScriptFileError, which names the path and the reason; a
// fault in the script's text raises ScriptError from ParseScript.
Script LoadScript(const std::string& path) {
  auto fail = [&path](int error) {
    throw ScriptFileError("cannot open the session script " + path + ": " +
                          (error != 0 ? std::strerror(error) : "it cannot be read"));
  };
  // A folder opens as a stream that reads as empty: it would pass for a
  // script without steps.
  std::error_code ignored;
  // The overload with an error code does not throw. For a missing path it returns false, and the
  // open below then fails and supplies the reason.
  if (std::filesystem::is_directory(path, ignored)) fail(EISDIR);
  // Cleared so that an older error is not reported. If the open fails without setting errno, the
  // message falls back to "it cannot be read".
  errno = 0;
  std::ifstream in(path);
  if (!in) fail(errno);
  return ParseScript(in, path);
}

// Writes a step so that parsing the line gives the same command again. The spelling may differ
// from the script's, since comments, spacing and needless quotes are not kept.
std::string FormatStep(const Step& step) {
  auto target = [&step]() {
    // An object id takes precedence, and the coordinates are written only when none is set,
    // matching the two forms ParseTarget reads.
    if (step.target.object) return QuoteWord(*step.target.object);
    return FormatNumber(step.target.x) + " " + FormatNumber(step.target.y);
  };
  auto optional_path = [&step]() { return step.path ? " " + QuoteWord(*step.path) : ""; };
  switch (step.kind) {
    case StepKind::kMove:
      return "move " + target();
    case StepKind::kClick:
      return std::string("click ") + (step.button == Button::kLeft ? "left " : "right ") + target();
    case StepKind::kTick:
      return step.count == 1 ? "tick" : "tick " + std::to_string(step.count);
    case StepKind::kChoose:
      switch (step.answer.kind) {
        case MenuAnswer::Kind::kItemId:
          return "choose " + std::to_string(step.answer.item_id);
        case MenuAnswer::Kind::kText: {
          // A text that reads as a number or as `dismiss` stays quoted.
          std::string word = QuoteWord(step.answer.text);
          Word plain{step.answer.text, false};
          // Text that QuoteWord left bare is tried as an unquoted word: the text 12 would come
          // back as item id 12, so it is written as "12". Text with a blank already has its quotes
          // and skips this.
          if (word == step.answer.text && (ParseInteger(plain) || word == "dismiss")) {
            word = "\"" + word + "\"";
          }
          return "choose " + word;
        }
        case MenuAnswer::Kind::kDismiss:
          return "choose dismiss";
      }
      break;
    case StepKind::kCloseDocument:
      return "close document" + optional_path();
    case StepKind::kCloseWindow:
      return "close window" + optional_path();
    case StepKind::kSave:
      return "save" + optional_path();
    case StepKind::kSaveCopy:
      return "save-copy" + optional_path();
    case StepKind::kOpen:
      return "open" + optional_path();
    case StepKind::kSheet:
      return "sheet " + QuoteWord(step.text);
    case StepKind::kActivate:
      return "activate";
    case StepKind::kStart:
      return "start";
    case StepKind::kEcho:
      return "echo " + QuoteWord(step.text);
    case StepKind::kExpectPrompt:
      return "expect-prompt " + QuoteWord(step.text);
    case StepKind::kExpectCursor:
      return "expect-cursor " + std::to_string(step.count);
    case StepKind::kExpectCommand:
      return "expect-command " + step.text;
    case StepKind::kType:
      return "type " + step.control + " " + QuoteWord(step.text);
    case StepKind::kPress:
      return "press " + step.control;
    case StepKind::kCheck:
      return std::string(step.checked ? "check " : "uncheck ") + step.control;
    case StepKind::kKey: {
      const char* name = KeyName(step.key);
      return "key " + (name ? std::string(name) : std::to_string(step.key));
    }
    case StepKind::kSelect: {
      if (step.control == "cboSheets") return "select cboSheets " + QuoteWord(step.text);
      std::string line = "select " + step.control;
      // A bare "select lvwLinks" would be refused by ParseSelect for having too few words, so an
      // empty selection needs the word none.
      if (step.rows.empty()) return line + " none";
      for (std::int32_t row : step.rows) line += " " + std::to_string(row);
      return line;
    }
    case StepKind::kAnswer:
      return "answer " + step.text;
    case StepKind::kFile: {
      if (!step.file) return "file cancel";
      // A file named like the keyword stays quoted.
      std::string word = QuoteWord(*step.file);
      if (word == "cancel") word = "\"cancel\"";
      return "file " + word;
    }
  }
  // Reached when the kind, or the answer kind of a choose step, matches none of the cases above;
  // the result is then an empty string.
  return {};
}

}  // namespace tsqhost
