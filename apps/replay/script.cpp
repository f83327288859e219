// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "apps/replay/text_format.h"
#include "platform/path_text.h"
#include "substitute/utf8.h"

namespace replay {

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

// The carriage return counts as a blank because std::getline leaves it at the end of a line that
// ends in CR LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Keys a `key` step names in words.
struct NamedKey {
  const char* name;
  std::int16_t code;
};
// Read in both directions: ParseKey turns the word into the code and KeyName turns the code back,
// so `key 27` is echoed as `key escape`.
constexpr NamedKey kNamedKeys[] = {{"escape", 27}, {"enter", 13}, {"tab", 9}};

// These lists decide which names are accepted and also supply the wording of the error, so the two
// cannot drift apart.
constexpr const char* kDialogFields[] = {"txtHyperlink", "txtName", "cboSheets"};
constexpr const char* kDialogButtons[] = {"cmdAdd",    "cmdOK",         "cmdCancel",
                                          "cmdBrowse", "cmdEditRemove", "cmdSheetOK"};

template <std::size_t N>
bool OneOf(const std::string& name, const char* const (&names)[N]) {
  for (const char* candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

// Joins the names for an error message: the three fields give "txtHyperlink, txtName or
// cboSheets".
template <std::size_t N>
std::string ListOf(const char* const (&names)[N]) {
  std::string list;
  for (std::size_t i = 0; i < N; ++i) {
    list += i == 0 ? "" : (i + 1 == N ? " or " : ", ");
    list += names[i];
  }
  return list;
}

// Null means that the key has no word, and Format then prints the number.
const char* KeyName(std::int16_t code) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == code) return key.name;
  }
  return nullptr;
}

// Accepts an unquoted word only if the whole of it is a finite number; otherwise the caller gets
// nullopt and words its own error.
std::optional<double> ParseNumber(const Word& word) {
  if (word.quoted || word.text.empty()) return std::nullopt;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
  // std::from_chars does not take a leading plus sign, so it is skipped by hand.
  if (*first == '+') ++first;
  double value = 0.0;
  auto [end, error] = std::from_chars(first, last, value);
  // `end != last` refuses trailing text, as in "12px". The isfinite test is needed because
  // from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Stricter than ParseNumber: "+5", "5.0" and values beyond 32 bits give nullopt. For `choose` that
// is no error, as the word is then taken for the text of a menu item.
std::optional<std::int32_t> ParseInteger(const Word& word) {
  if (word.quoted || word.text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* last = word.text.data() + word.text.size();
  auto [end, error] = std::from_chars(word.text.data(), last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// The words of an `answer` step.
struct NamedAnswer {
  const char* name;
  platform::MessageAnswer answer;
};
constexpr NamedAnswer kNamedAnswers[] = {{"yes", platform::MessageAnswer::Yes},
                                         {"no", platform::MessageAnswer::No},
                                         {"ok", platform::MessageAnswer::Ok},
                                         {"cancel", platform::MessageAnswer::Cancel}};

// ParseAnswer takes its answers from the same table, so a parsed step has a word here; the empty
// string is for other values.
const char* AnswerWord(platform::MessageAnswer answer) {
  for (const NamedAnswer& named : kNamedAnswers) {
    if (named.answer == answer) return named.name;
  }
  return "";
}

// Parses one line's words into a step.
class LineParser {
 public:
  // `words` must not be empty, since Parse reads the first one at once. `file` is kept by
  // reference and has to outlive the parser.
  LineParser(const std::string& file, int line, std::vector<Word> words)
      : file_(file), line_(line), words_(std::move(words)) {}

  Step Parse();

 private:
  // The commands a script knows, by name.
  struct CommandSyntax {
    const char* name;
    StepAction (LineParser::*parse)() const;
  };
  static const CommandSyntax kCommands[];

  // One parse function per command: each checks its arguments and returns
  // what the step is to do.
  StepAction ParseMove() const { return MoveStep{ParseTarget(1, "move X Y | move OBJECT-ID")}; }

  // The button is checked before the target so that ParseTarget can start at the third word, whose
  // presence or absence it reports itself.
  StepAction ParseClick() const {
    ClickStep step;
    const char* usage = "click left|right X Y | click left|right OBJECT-ID";
    if (words_.size() < 2) Fail(std::string("missing button: ") + usage);
    const Word& button = words_[1];
    if (!button.quoted && button.text == "left") {
      step.button = Button::kLeft;
    } else if (!button.quoted && button.text == "right") {
      step.button = Button::kRight;
    } else {
      Fail("unknown button \"" + button.text + "\" (left or right)");
    }
    step.target = ParseTarget(2, usage);
    return step;
  }

  // Without N the count keeps the default of TickStep.
  StepAction ParseTick() const {
    TickStep step;
    ArgumentCount(0, 1, "tick [N]");
    if (words_.size() == 2) {
      // Parsed in 64 bits so that a number a little too large for 32 bits is still compared with
      // kMaxTicks.
      std::int64_t n = 0;
      const std::string& text = words_[1].text;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      const bool whole = !words_[1].quoted && !text.empty() && end == text.data() + text.size();
      // Tested before the general check so that a huge count gets the message about the limit. For
      // digits too many even for 64 bits, from_chars still moves `end` past them, so `whole`
      // holds; "12x" stops at the x and falls to the next message.
      if (whole && (error == std::errc::result_out_of_range || n > kMaxTicks)) {
        Fail("tick count out of range: " + Arg(1) + " (at most " + std::to_string(kMaxTicks) + ")");
      }
      if (!whole || error != std::errc() || n < 1) {
        Fail("tick count must be a whole number of at least 1: " + Arg(1));
      }
      // Here n lies between 1 and kMaxTicks.
      step.count = static_cast<std::int32_t>(n);
    }
    return step;
  }

  // The order decides the meaning: a bare integer is an item id, a bare `dismiss` closes the menu,
  // and the rest is item text. So `choose 5` picks id 5, while `choose "5"` looks for an item that
  // reads 5.
  StepAction ParseChoose() const {
    ArgumentCount(1, 1, "choose ITEM-ID | \"TEXT\" | dismiss");
    const Word& word = words_[1];
    if (auto id = ParseInteger(word)) {
      // Zero is the value Replay::Choose returns for a dismissed menu, so it cannot also name an
      // item.
      if (*id == 0) Fail("item id 0 means no choice: write \"choose dismiss\"");
      return ChooseStep{{MenuAnswer::Kind::kItemId, *id, {}}};
    }
    if (!word.quoted && word.text == "dismiss") {
      return ChooseStep{{MenuAnswer::Kind::kDismiss, 0, {}}};
    }
    return ChooseStep{{MenuAnswer::Kind::kText, 0, word.text}};
  }

  StepAction ParseClose() const {
    const char* usage = "close document [PATH] | close window";
    if (words_.size() < 2) Fail(std::string("missing what to close: ") + usage);
    // The second word names what to close: the arguments follow it.
    if (!words_[1].quoted && words_[1].text == "document") {
      // With one fixed word, `close document a.tsq` counts as 3 - 1 - 1 = 1 argument.
      ArgumentCount(0, 1, usage, 1);
      CloseDocumentStep step;
      if (words_.size() == 3) step.path = words_[2].text;
      return step;
    }
    if (!words_[1].quoted && words_[1].text == "window") {
      ArgumentCount(0, 0, usage, 1);
      return CloseWindowStep{};
    }
    // Fail does not return, which is why this function may end without a return statement.
    Fail("cannot close \"" + words_[1].text + "\" (document or window)");
  }

  StepAction ParseSave() const {
    ArgumentCount(0, 1, "save [PATH]");
    SaveStep step;
    // The path stays unset when none is given, which keeps a plain `save` apart from `save PATH`
    // for the interpreter and the echo.
    if (words_.size() == 2) step.path = words_[1].text;
    return step;
  }

  StepAction ParseSaveCopy() const {
    ArgumentCount(1, 1, "save-copy PATH");
    return SaveCopyStep{words_[1].text};
  }

  StepAction ParseOpen() const {
    ArgumentCount(1, 1, "open PATH");
    return OpenStep{words_[1].text};
  }

  StepAction ParseSheet() const {
    ArgumentCount(1, 1, "sheet \"NAME\"");
    return SheetStep{words_[1].text};
  }

  StepAction ParseActivate() const {
    ArgumentCount(0, 0, "activate");
    return ActivateStep{};
  }

  StepAction ParseStart() const {
    ArgumentCount(0, 0, "start");
    return StartStep{};
  }

  StepAction ParseEcho() const {
    ArgumentCount(1, 1, "echo \"TEXT\"");
    return EchoStep{Utf8Text(1)};
  }

  StepAction ParseExpectPrompt() const {
    ArgumentCount(1, 1, "expect-prompt \"TEXT\"");
    return ExpectPromptStep{words_[1].text};
  }

  StepAction ParseExpectCursor() const {
    ArgumentCount(1, 1, "expect-cursor CURSOR-ID");
    // Any whole 32-bit number passes, negative ones included; whether such a cursor exists is not
    // checked here.
    auto id = ParseInteger(words_[1]);
    if (!id) Fail("cursor id must be a whole number: " + Arg(1));
    return ExpectCursorStep{*id};
  }

  StepAction ParseExpectCommand() const {
    ArgumentCount(1, 1, "expect-command running|ended");
    // Only the two words get past this test, so comparing with "running" below is enough to tell
    // them apart.
    if (words_[1].quoted || (words_[1].text != "running" && words_[1].text != "ended")) {
      Fail("unknown command state \"" + words_[1].text + "\" (running or ended)");
    }
    return ExpectCommandStep{words_[1].text == "running"};
  }

  StepAction ParseType() const {
    ArgumentCount(2, 2, "type txtHyperlink|txtName|cboSheets \"TEXT\"");
    // The field is checked before the text, so a line with both wrong reports the field.
    TypeStep step{Control(1), {}};
    if (!IsDialogField(step.field)) {
      Fail("cannot type into \"" + step.field + "\" (" + ListOf(kDialogFields) + ")");
    }
    step.text = Utf8Text(2);
    return step;
  }

  StepAction ParsePress() const {
    ArgumentCount(1, 1, "press BUTTON");
    PressStep step{Control(1)};
    if (!IsDialogButton(step.button)) {
      Fail("no button \"" + step.button + "\" (" + ListOf(kDialogButtons) + ")");
    }
    return step;
  }

  // Serves both `check` and `uncheck`; the command name itself, the first word, supplies the
  // state.
  StepAction ParseCheck() const {
    const std::string& name = words_[0].text;
    ArgumentCount(1, 1, name + " chkMakeDefault");
    std::string control = Control(1);
    if (control != "chkMakeDefault") Fail("no check box \"" + control + "\" (chkMakeDefault)");
    return CheckStep{name == "check"};
  }

  StepAction ParseKey() const {
    ArgumentCount(1, 1, "key escape|enter|tab|CODE");
    std::optional<std::int16_t> code;
    for (const NamedKey& key : kNamedKeys) {
      if (!words_[1].quoted && words_[1].text == key.name) code = key.code;
    }
    // Numbers are tried only when no name matched. A quoted word fails both ways, because
    // ParseInteger refuses quotes.
    if (auto number = ParseInteger(words_[1]); !code && number && *number >= 1 && *number <= 255) {
      code = static_cast<std::int16_t>(*number);
    }
    if (!code) Fail("unknown key " + Arg(1) + " (escape, enter, tab or a key code 1 to 255)");
    return KeyStep{*code};
  }

  StepAction ParseSelect() const {
    const char* usage =
        "select lvwLinks ROW... | select lvwLinks none | select cboSheets \"ENTRY\"";
    // Guarantees a third word, which the `none` test and the row loop rely on.
    if (words_.size() < 3) Fail(std::string("missing what to select: ") + usage);
    std::string control = Control(1);
    if (control == "lvwLinks") {
      SelectRowsStep step;
      // `none` counts only as the single word after the list name and leaves `rows` empty, the
      // state Format prints as `none` again. In `select lvwLinks none 2` it is read as a row and
      // refused.
      if (words_.size() == 3 && !words_[2].quoted && words_[2].text == "none") return step;
      for (std::size_t i = 2; i < words_.size(); ++i) {
        auto row = ParseInteger(words_[i]);
        if (!row || *row < 1) Fail("a row is a whole number from 1: " + Arg(i));
        // Rows are kept as written, in order and with repeats: `select lvwLinks 4 2 2` gives 4, 2,
        // 2.
        step.rows.push_back(*row);
      }
      return step;
    }
    if (control == "cboSheets") {
      // The first check only set a minimum of words; a sheet entry must be exactly one, so an
      // entry with blanks has to be quoted.
      ArgumentCount(2, 2, usage);
      return SelectSheetStep{words_[2].text};
    }
    Fail("cannot select in \"" + control + "\" (lvwLinks or cboSheets)");
  }

  StepAction ParseAnswer() const {
    ArgumentCount(1, 1, "answer yes|no|ok|cancel");
    for (const NamedAnswer& named : kNamedAnswers) {
      if (!words_[1].quoted && words_[1].text == named.name) return AnswerStep{named.answer};
    }
    Fail("unknown answer " + Arg(1) + " (yes, no, ok or cancel)");
  }

  StepAction ParseFile() const {
    ArgumentCount(1, 1, "file PATH | file cancel");
    // Refused here for quoted and bare words alike, before the keyword is looked at.
    if (words_[1].text.empty()) Fail("a file path is not empty");
    FileStep step;
    // An unset file means that the dialog is cancelled. The quotes matter: `file cancel` cancels,
    // while `file "cancel"` gives a file of that name.
    if (words_[1].quoted || words_[1].text != "cancel") step.file = words_[1].text;
    return step;
  }

  // Every complaint about a line's content goes through here, so each carries the file and line.
  // Being noreturn, it lets callers use a checked value straight after the test.
  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError(file_, line_, message);
  }

  // Does not check `index`, so callers must have established that the word exists. The word is
  // shown as QuoteWord writes it, which makes an empty one visible as "".
  std::string Arg(std::size_t index) const { return QuoteWord(words_[index].text); }

  // A text the step puts into the transcript or the drawing, which hold
  // only UTF-8: anything else is refused here rather than when the drawing
  // is saved.
  std::string Utf8Text(std::size_t index) const {
    const std::string& text = words_[index].text;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t bad = 0;
      // A length of 0 reports a malformed sequence, with `bad` giving the offending byte's
      // position; otherwise the length leads to the next character.
      const std::size_t length = substitute::Utf8SequenceLength(text, at, bad);
      if (length == 0) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        // A plain char may be signed, and a negative value would index outside kHex. As unsigned,
        // 0xC3 gives 12 and 3, printed as "C3"; its position is shown counting from 1.
        const auto byte = static_cast<unsigned char>(text[bad]);
        Fail("the text is not valid UTF-8: its byte " + std::to_string(bad + 1) + " is 0x" +
             kHex[byte >> 4] + kHex[byte & 0xf]);
      }
      at += length;
    }
    return text;
  }

  // A control's name: a plain word.
  std::string Control(std::size_t index) const {
    if (words_[index].quoted) Fail("a control name is not quoted: " + Arg(index));
    return words_[index].text;
  }

  // Checks the number of words after the command name and, for a two-word
  // command, after its second word too (`fixed` counts such words).
  void ArgumentCount(std::size_t min, std::size_t max, const std::string& usage,
                     std::size_t fixed = 0) const {
    // The subtraction is unsigned, so a caller that passes `fixed` must first have checked that
    // those words are there, as ParseClose does.
    std::size_t given = words_.size() - 1 - fixed;
    if (given < min || given > max) {
      // Reads "1" for an exact number and "0 to 1" for a range.
      std::string expected =
          min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
      Fail("wrong number of arguments: " + std::to_string(given) + " given, " + expected +
           " expected (" + usage + ")");
    }
  }

  // The number of words left decides the form: `move 12` means the object with id 12, `move 12 30`
  // the position (12, 30). `first` must not exceed the number of words, since the subtraction is
  // unsigned.
  Target ParseTarget(std::size_t first, const std::string& usage) const {
    Target target;
    std::size_t given = words_.size() - first;
    if (given == 1) {
      target.object = words_[first].text;
      if (words_[first].text.empty()) Fail("an object id is not empty");
      return target;
    }
    // Reached with no word left or with three or more. The count in the message covers everything
    // after the command name, so `click left 1 2 3` reports 4.
    if (given != 2) {
      Fail("wrong number of arguments: " + std::to_string(words_.size() - 1) + " given (" + usage +
           ")");
    }
    auto x = ParseNumber(words_[first]);
    if (!x) Fail("X is not a number: " + Arg(first));
    auto y = ParseNumber(words_[first + 1]);
    if (!y) Fail("Y is not a number: " + Arg(first + 1));
    target.x = *x;
    target.y = *y;
    return target;
  }

  const std::string& file_;
  int line_;
  std::vector<Word> words_;
};

// A new command needs a row here; if it brings a new step type, that also needs a Format overload
// below, or FormatStep does not compile.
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

// Finds the command by exact name and lets its function read the remaining words. The line number
// goes into the Step, from where Replay takes it to locate run-time failures.
Step LineParser::Parse() {
  const std::string& name = words_[0].text;
  if (words_[0].quoted) Fail("a command name is not quoted: \"" + name + "\"");
  for (const CommandSyntax& command : kCommands) {
    if (name == command.name) return Step{line_, (this->*command.parse)()};
  }
  Fail("unknown command \"" + name + "\"");
}

// Each step's canonical line.
std::string TargetWords(const Target& target) {
  // An object id takes precedence; the coordinates count only when there is none.
  if (target.object) return QuoteWord(*target.object);
  return FormatNumber(target.x) + " " + FormatNumber(target.y);
}

// Brings its own leading blank, so a missing path leaves no trailing one.
std::string OptionalPath(const std::optional<std::string>& path) {
  return path ? " " + QuoteWord(*path) : "";
}

// These overloads rebuild a line from the parsed step, not from the source text, so spacing,
// comments and needless quotes disappear from the echo.
std::string Format(const MoveStep& step) { return "move " + TargetWords(step.target); }
std::string Format(const ClickStep& step) {
  return std::string("click ") + (step.button == Button::kLeft ? "left " : "right ") +
         TargetWords(step.target);
}
std::string Format(const TickStep& step) {
  // `tick` and `tick 1` parse to the same step and are both echoed in the short form.
  return step.count == 1 ? "tick" : "tick " + std::to_string(step.count);
}
std::string Format(const ChooseStep& step) {
  switch (step.answer.kind) {
    case MenuAnswer::Kind::kItemId:
      return "choose " + std::to_string(step.answer.item_id);
    case MenuAnswer::Kind::kText: {
      // A text that reads as a number or as `dismiss` stays quoted.
      std::string word = QuoteWord(step.answer.text);
      Word plain{step.answer.text, false};
      // QuoteWord returned the text bare if it equals the original. A bare 5 would be read back as
      // an item id, so the text 5 becomes "5" in quotes; nothing needs escaping, since a bare word
      // holds no quote or backslash.
      if (word == step.answer.text && (ParseInteger(plain) || word == "dismiss")) {
        word = "\"" + word + "\"";
      }
      return "choose " + word;
    }
    case MenuAnswer::Kind::kDismiss:
      break;
  }
  return "choose dismiss";
}
std::string Format(const CloseDocumentStep& step) {
  return "close document" + OptionalPath(step.path);
}
std::string Format(const CloseWindowStep&) { return "close window"; }
std::string Format(const SaveStep& step) { return "save" + OptionalPath(step.path); }
std::string Format(const SaveCopyStep& step) { return "save-copy " + QuoteWord(step.path); }
std::string Format(const OpenStep& step) { return "open " + QuoteWord(step.path); }
std::string Format(const SheetStep& step) { return "sheet " + QuoteWord(step.name); }
std::string Format(const ActivateStep&) { return "activate"; }
std::string Format(const StartStep&) { return "start"; }
std::string Format(const EchoStep& step) { return "echo " + QuoteWord(step.text); }
std::string Format(const ExpectPromptStep& step) {
  return "expect-prompt " + QuoteWord(step.prompt);
}
std::string Format(const ExpectCursorStep& step) {
  return "expect-cursor " + std::to_string(step.cursor_id);
}
std::string Format(const ExpectCommandStep& step) {
  return std::string("expect-command ") + (step.running ? "running" : "ended");
}
std::string Format(const TypeStep& step) {
  return "type " + step.field + " " + QuoteWord(step.text);
}
std::string Format(const PressStep& step) { return "press " + step.button; }
std::string Format(const CheckStep& step) {
  return step.checked ? "check chkMakeDefault" : "uncheck chkMakeDefault";
}
std::string Format(const KeyStep& step) {
  // The word is preferred to the number, so codes 9, 13 and 27 appear as `tab`, `enter` and
  // `escape`.
  const char* name = KeyName(step.code);
  return "key " + (name ? std::string(name) : std::to_string(step.code));
}
std::string Format(const SelectRowsStep& step) {
  std::string line = "select lvwLinks";
  // An empty selection must be written out, because `select lvwLinks` alone does not parse.
  if (step.rows.empty()) return line + " none";
  for (std::int32_t row : step.rows) line += " " + std::to_string(row);
  return line;
}
std::string Format(const SelectSheetStep& step) {
  return "select cboSheets " + QuoteWord(step.entry);
}
std::string Format(const AnswerStep& step) {
  return std::string("answer ") + AnswerWord(step.answer);
}
std::string Format(const FileStep& step) {
  if (!step.file) return "file cancel";
  // A file named like the keyword stays quoted.
  std::string word = QuoteWord(*step.file);
  if (word == "cancel") word = "\"cancel\"";
  return "file " + word;
}

}  // namespace

bool IsDialogField(const std::string& control) { return OneOf(control, kDialogFields); }
bool IsDialogButton(const std::string& control) { return OneOf(control, kDialogButtons); }

// what() carries the location and the message, while message_ keeps the message alone for callers
// that show the place themselves.
ScriptError::ScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(Visible(Located(file, line, message))),
      file_(file),
      line_(line),
      message_(Visible(message)) {}

// Cuts a line into words and remembers which were quoted, because the parsers treat a quoted word
// as text and not as a keyword, number or control name.
std::vector<Word> SplitWords(const std::string& line, const std::string& file, int line_number) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // A comment starts only where a word could start: in `a #b` the rest is dropped, while `a#b`
    // is one word.
    if (line[i] == '#') break;
    Word word;
    if (line[i] == '"') {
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
      // Keeps "a"b from being read as two words; a comment may follow the quote directly.
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        throw ScriptError(file, line_number, "a blank must follow the closing quote");
      }
    } else {
      // Outside quotes a backslash is an ordinary character.
      while (i < line.size() && !IsBlank(line[i])) {
        if (line[i] == '"') {
          throw ScriptError(file, line_number, "a quote inside a word: quote the whole word");
        }
        word.text += line[i++];
      }
    }
    // A quoted empty text is pushed too, so "" counts as an argument.
    words.push_back(std::move(word));
  }
  return words;
}

// Writes a word so that SplitWords reads the same text back from the line: a b becomes "a b", and
// a\b becomes "a\\b". A plain word is returned unchanged, which Format uses to see whether quotes
// were added.
std::string QuoteWord(const std::string& text) {
  // An empty text needs quotes, as it would otherwise vanish from the line.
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
    // Counted before blank and comment lines are skipped, so the numbers match those of an editor.
    ++number;
    // A byte-order mark before the first line is no part of the script.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    std::vector<Word> words = SplitWords(line, file, number);
    if (words.empty()) continue;
    // The first faulty line throws and the steps gathered so far are lost, so no script is ever
    // run in part because of a syntax error.
    script.steps.push_back(LineParser(file, number, std::move(words)).Parse());
  }
  // std::getline stops in the same way at the end of the input and at a read error; bad() tells
  // them apart, so a script cut short does not pass for a complete one.
  if (in.bad()) throw ScriptError(file, number, "cannot read further");
  return script;
}

Script ParseScriptText(const std::string& text, const std::string& file) {
  std::istringstream in(text);
  return ParseScript(in, file);
}

Script LoadScript(const std::string& path) {
  auto fail = [&path](int error) {
    throw ScriptFileError("cannot open the session script " + path + ": " +
                          (error != 0 ? std::strerror(error) : "it cannot be read"));
  };
  // A folder opens as a stream that reads as empty: it would pass for a
  // script without steps.
  std::error_code ignored;
  // This overload does not throw: a path that does not exist just gives false and is reported by
  // the open below.
  if (std::filesystem::is_directory(platform::PathFromUtf8(path), ignored)) fail(EISDIR);
  // Cleared first because the stream is not bound to set errno; an old value would name the wrong
  // cause, while 0 selects the general wording.
  errno = 0;
  std::ifstream in(platform::PathFromUtf8(path));
  if (!in) fail(errno);
  return ParseScript(in, path);
}

std::string FormatStep(const Step& step) {
  // The visitor picks the Format overload by the type the step holds, so every alternative of
  // StepAction must have one.
  return std::visit([](const auto& action) { return Format(action); }, step.action);
}

}  // namespace replay
