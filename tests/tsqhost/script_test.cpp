// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/script.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

// Each good line parses to one step whose canonical form is `canonical`;
// canonical forms parse back to themselves.
struct GoodLine {
  // One script line without its newline; blanks around the words and a trailing comment are
  // allowed.
  const char* line;
  // What FormatStep must give for that line, and again for its own output.
  const char* canonical;
};

// Shows what the canonical form drops and what it must keep. Numbers are rewritten, "+3e1" as 30,
// and the default count goes, so "tick 1" becomes "tick". Quotes stay where the bare word would
// mean something else: choose "3" picks by text, choose 3 by id.
const GoodLine kGoodLines[] = {
    {"move 10 20", "move 10 20"},
    {"  move\t-2.5   +3e1  ", "move -2.5 30"},
    {"move house", "move house"},
    {"move \"front door\"", "move \"front door\""},
    {"move 12", "move 12"},  // one word is an object id, even when it reads as a number
    {"click left 0 0", "click left 0 0"},
    {"click right garage", "click right garage"},
    {"tick", "tick"},
    {"tick 1", "tick"},
    {"tick 7", "tick 7"},
    {"tick 100000", "tick 100000"},  // the most one step lets pass
    {"choose 3", "choose 3"},
    {"choose dismiss", "choose dismiss"},
    {"choose \"dismiss\"", "choose \"dismiss\""},  // quoted: the item of that text
    {"choose \"3\"", "choose \"3\""},
    {"choose \"Zoom in\"", "choose \"Zoom in\""},
    {"choose Exit", "choose Exit"},
    {"close document", "close document"},
    {"close document examples/house.tsq", "close document examples/house.tsq"},
    {"close window", "close window"},
    {"save", "save"},
    {"save \"my plans/site.tsq\"", "save \"my plans/site.tsq\""},
    {"open examples/house.tsq # the second drawing", "open examples/house.tsq"},
    {"sheet \"Ground floor\"", "sheet \"Ground floor\""},
    {"activate", "activate"},
    {"start", "start"},
    {"echo \"say \\\"hi\\\" \\\\ #1\"", "echo \"say \\\"hi\\\" \\\\ #1\""},
    {"echo \"\"", "echo \"\""},
    {"expect-prompt \"Point at an object\"", "expect-prompt \"Point at an object\""},
    {"expect-cursor 102", "expect-cursor 102"},
    {"expect-command ended", "expect-command ended"},
};

TEST(ScriptParser, GoodLinesGiveTheirCanonicalStep) {
  for (const GoodLine& good : kGoodLines) {
    SCOPED_TRACE(good.line);
    Script script = ParseScriptText(good.line, "t.tsqs");
    ASSERT_EQ(script.steps.size(), 1u);
    // Lines are counted from 1, even for a text of a single line.
    EXPECT_EQ(script.steps[0].line, 1);
    EXPECT_EQ(FormatStep(script.steps[0]), good.canonical);
    Script again = ParseScriptText(good.canonical, "t.tsqs");
    ASSERT_EQ(again.steps.size(), 1u);
    EXPECT_EQ(FormatStep(again.steps[0]), good.canonical);
  }
}

TEST(ScriptParser, StepsKeepTheirArgumentsAndLines) {
  Script script = ParseScriptText(
      "# a session\n"
      "\n"
      "click right 1.5 -2\n"
      "   # indented comment\n"
      "choose \"Zoom in\"\n"
      "close document \"a b.tsq\"\n"
      "choose 0x\n",
      "s.tsqs");
  ASSERT_EQ(script.steps.size(), 4u);
  EXPECT_EQ(script.steps[0].line, 3);
  const auto* click = std::get_if<ClickStep>(&script.steps[0].action);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->button, Button::kRight);
  // Two numbers make a position, so no object is set and x and y hold the target. Both values are
  // exact in binary, which makes plain equality sound here.
  EXPECT_FALSE(click->target.object);
  EXPECT_EQ(click->target.x, 1.5);
  EXPECT_EQ(click->target.y, -2.0);
  EXPECT_EQ(script.steps[1].line, 5);
  const auto* choose = std::get_if<ChooseStep>(&script.steps[1].action);
  ASSERT_NE(choose, nullptr);
  // The quoted words arrive without their quotes, and as a text rather than an item id.
  EXPECT_EQ(choose->answer.kind, MenuAnswer::Kind::kText);
  EXPECT_EQ(choose->answer.text, "Zoom in");
  const auto* close = std::get_if<CloseDocumentStep>(&script.steps[2].action);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->path, "a b.tsq");
  // Not a number, so a text.
  const auto* text = std::get_if<ChooseStep>(&script.steps[3].action);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->answer.kind, MenuAnswer::Kind::kText);
  EXPECT_EQ(text->answer.text, "0x");
}

// The message stands here without its file and line prefix, which the test adds.
struct BadLine {
  const char* line;
  const char* message;
};

// The order of the parser's checks shows in these messages. For tick, a value that is not a whole
// number or is below 1 gets one message, even one as low as -4000000000, while a value above
// 100000 gets the range message. That holds for 99999999999999999999 too, which fits no 64-bit
// integer, so overflow must be reported as too large and not as malformed.
const BadLine kBadLines[] = {
    {"hover 1 2", "unknown command \"hover\""},
    {"\"move\" 1 2", "a command name is not quoted: \"move\""},
    {"move", "wrong number of arguments: 0 given (move X Y | move OBJECT-ID)"},
    {"move 1 2 3", "wrong number of arguments: 3 given (move X Y | move OBJECT-ID)"},
    {"move x 2", "X is not a number: x"},
    {"move 1 nan", "Y is not a number: nan"},
    {"move 1 \"2\"", "Y is not a number: 2"},
    {"move \"\"", "an object id is not empty"},
    {"click", "missing button: click left|right X Y | click left|right OBJECT-ID"},
    {"click middle 1 2", "unknown button \"middle\" (left or right)"},
    {"click left",
     "wrong number of arguments: 1 given (click left|right X Y | click left|right "
     "OBJECT-ID)"},
    {"tick 0", "tick count must be a whole number of at least 1: 0"},
    {"tick 2.5", "tick count must be a whole number of at least 1: 2.5"},
    {"tick -4000000000", "tick count must be a whole number of at least 1: -4000000000"},
    {"tick \"5\"", "tick count must be a whole number of at least 1: 5"},
    {"tick 100001", "tick count out of range: 100001 (at most 100000)"},
    {"tick 4000000000", "tick count out of range: 4000000000 (at most 100000)"},
    {"tick 99999999999999999999", "tick count out of range: 99999999999999999999 (at most 100000)"},
    {"tick 1 2", "wrong number of arguments: 2 given, 0 to 1 expected (tick [N])"},
    {"choose",
     "wrong number of arguments: 0 given, 1 expected (choose ITEM-ID | \"TEXT\" | "
     "dismiss)"},
    {"choose Zoom in",
     "wrong number of arguments: 2 given, 1 expected (choose ITEM-ID | \"TEXT\" "
     "| dismiss)"},
    {"choose 0", "item id 0 means no choice: write \"choose dismiss\""},
    {"close", "missing what to close: close document [PATH] | close window"},
    {"close sheet", "cannot close \"sheet\" (document or window)"},
    {"close document a b",
     "wrong number of arguments: 2 given, 0 to 1 expected (close document "
     "[PATH] | close window)"},
    {"close window a.tsq",
     "wrong number of arguments: 1 given, 0 expected (close document [PATH] "
     "| close window)"},
    {"open", "wrong number of arguments: 0 given, 1 expected (open PATH)"},
    {"start now", "wrong number of arguments: 1 given, 0 expected (start)"},
    {"echo hello world", "wrong number of arguments: 2 given, 1 expected (echo \"TEXT\")"},
    {"expect-cursor arrow", "cursor id must be a whole number: arrow"},
    {"expect-command done", "unknown command state \"done\" (running or ended)"},
    {"echo \"unterminated", "unterminated quoted text"},
    {"echo \"a\"b", "a blank must follow the closing quote"},
    {"echo a\"b\"", "a quote inside a word: quote the whole word"},
};

// Puts each bad line third, behind a good step and a comment, so a parser that counted steps
// instead of lines would report 2. The good step after it must not hide the error.
TEST(ScriptParser, BadLinesAreRejectedWithFileAndLine) {
  for (const BadLine& bad : kBadLines) {
    SCOPED_TRACE(bad.line);
    // The bad line is line 3, after a good step and a comment.
    std::string text = std::string("move 1 1\n# comment\n") + bad.line + "\ntick\n";
    try {
      ParseScriptText(text, "dir/s.tsqs");
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      // The line is checked both as a number and inside the message, because the error carries it
      // in both forms.
      EXPECT_EQ(error.Line(), 3);
      EXPECT_EQ(std::string(error.what()), std::string("dir/s.tsqs:3: ") + bad.message);
    }
  }
}

// What the reader of a script's bytes must not lose or invent.
TEST(ScriptParser, InvisibleBytesAreDroppedOrShown) {
  // A case expects either an error or a step, and the other field stays empty.
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // "": the script parses to one step `step`
    std::string step;
  };
  // The UTF-8 form of U+FEFF. It is dropped only at the very start of the script; on a later line
  // it becomes part of the command name.
  const std::string bom = "\xEF\xBB\xBF";
  // Texts with a NUL are built with an explicit length, since a plain C string would end there.
  // Byte positions in the UTF-8 errors count from 1 within the text, not the line. A sequence cut
  // off by the end of the text is blamed on its lead byte: 0xC3 is byte 4 of the echo text.
  // Otherwise the byte that does not fit is named: after 0xE2 0x82 a third byte of 0x78 cannot
  // continue the character, and after 0xED a 0xA0 would start a surrogate.
  const Case cases[] = {
      {"a byte-order mark before the first line", bom + "tick 2\n", "", "tick 2"},
      {"a byte-order mark alone on the first line", bom + "\ntick\n", "", "tick"},
      {"a byte-order mark on a later line is text", "tick\n" + bom + "tick\n",
       "s.tsqs:2: unknown command \"" + bom + "tick\"", ""},
      {"a NUL in a command name", std::string("mo\0ve 1 2\n", 11),
       "s.tsqs:1: unknown command \"mo\\0ve\"", ""},
      {"a NUL in an argument", std::string("expect-cursor 1\0x\n", 18),
       "s.tsqs:1: cursor id must be a whole number: 1\\0x", ""},
      // What reaches the transcript or the drawing is UTF-8; a byte that
      // breaks it is refused at its line, not when the drawing is saved.
      {"an echo text that is not UTF-8", "tick\necho \"caf\xC3\"\n",
       "s.tsqs:2: the text is not valid UTF-8: its byte 4 is 0xC3", ""},
      {"a typed text that is not UTF-8", "type txtName \"\xE2\x82x\"\n",
       "s.tsqs:1: the text is not valid UTF-8: its byte 3 is 0x78", ""},
      {"a typed surrogate", "type cboSheets \"a\xED\xA0\x80\"\n",
       "s.tsqs:1: the text is not valid UTF-8: its byte 3 is 0xA0", ""},
      {"UTF-8 texts of every length", "echo \"\x41\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"\n", "",
       "echo \x41\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Script script = ParseScriptText(c.text, "s.tsqs");
      ASSERT_EQ(script.steps.size(), 1u);
      EXPECT_EQ(FormatStep(script.steps[0]), c.step);
      // Fails a case that should have been refused but was parsed; without it, such a case would
      // be judged by its step alone.
      EXPECT_EQ(c.error, "");
    } catch (const ScriptError& error) {
      // For a case meant to parse, the expected error is empty, so any message thrown here fails
      // it.
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

// A script that cannot be opened raises ScriptFileError, not ScriptError: there is no line to
// name, so the message gives the path and the system's reason.
TEST(ScriptParser, AMissingScriptFileIsNamed) {
  try {
    LoadScript("/nonexistent/folder/s.tsqs");
    ADD_FAILURE() << "no error";
  } catch (const ScriptFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot open the session script /nonexistent/folder/s.tsqs: No such file or directory");
  }
}

// Checks that QuoteWord and SplitWords undo each other, which the canonical form of a step depends
// on.
TEST(ScriptParser, QuotingKeepsWordsWhole) {
  // Each text would suffer if written bare: the empty one would vanish, a blank or tab would split
  // it, a leading # would start a comment, and a quote or backslash would need escaping. The plain
  // word is the exception and must pass through unchanged.
  const std::string texts[] = {"",      "plain",    "two words", "a\"quote", "back\\slash",
                               "#hash", "tab\there"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::vector<Word> words = SplitWords("echo " + QuoteWord(text) + " # note", "f", 1);
    // Exactly two words, the command and the text: this shows that the text was not split and that
    // the trailing note was dropped as a comment.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].text, text);
  }
}

}  // namespace
}  // namespace tsqhost
