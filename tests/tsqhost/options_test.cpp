// SPDX-License-Identifier: Apache-2.0
#include "apps/replay/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsqhost {
// The tests reach the replay layer's names, which tsqhost runs, unqualified.
using namespace ::replay;
namespace {

// The two drawings stand apart with an option between them, yet keep their relative order. A value
// may be the next argument or follow an equals sign.
TEST(Options, DrawingsScriptAndLanguageInAnyOrder) {
  Options options = ParseOptions(
      {"a.tsq", "--language", "de", "b.tsq", "-s", "run.tsqs", "--resources=/opt/lang"});
  EXPECT_EQ(options.drawings, (std::vector<std::string>{"a.tsq", "b.tsq"}));
  EXPECT_EQ(options.script, "run.tsqs");
  EXPECT_EQ(options.language, "de");
  EXPECT_EQ(options.resource_folder, "/opt/lang");
  EXPECT_FALSE(options.help);
}

TEST(Options, TheWebProgramIsTheDesktopsUnlessNamed) {
  EXPECT_EQ(ParseOptions({"a.tsq"}).web_program, "");
  EXPECT_EQ(ParseOptions({"a.tsq", "--web-program", "/usr/bin/browser"}).web_program,
            "/usr/bin/browser");
  // The value runs to the end of the argument, so the blank inside the path stays.
  EXPECT_EQ(ParseOptions({"--web-program=/opt/Web Browser/run", "a.tsq"}).web_program,
            "/opt/Web Browser/run");
}

// After a lone "--", an argument with leading dashes is a drawing and not an unknown option. The
// "-" given to --script is kept as it stands.
TEST(Options, DefaultsAndTheEndOfOptions) {
  Options options = ParseOptions({"--script=-", "--", "--odd-name.tsq"});
  EXPECT_EQ(options.drawings, (std::vector<std::string>{"--odd-name.tsq"}));
  EXPECT_EQ(options.script, "-");
  EXPECT_EQ(options.language, "");  // not given: tsqhost takes the locale's
  // A missing script is nullopt, unlike a missing language, which is an empty string.
  EXPECT_TRUE(ParseOptions({"x.tsq"}).script == std::nullopt);
}

// None of these has a drawing, so the "no drawing given" error must not be raised when one of
// these options is present.
TEST(Options, HelpAndVersionNeedNoDrawing) {
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"-h"}).help);
  EXPECT_TRUE(ParseOptions({"--version"}).version);
}

struct BadCommandLine {
  std::vector<std::string> arguments;
  const char* message;
};

// Messages name the option without its value, so "--verbose=1" is reported as "--verbose". The
// short and long spellings count as one option: "-s a --script b" is a repeat, named by its second
// spelling.
TEST(Options, BadCommandLinesAreNamed) {
  const BadCommandLine cases[] = {
      {{}, "no drawing given"},
      {{"-s", "run.tsqs"}, "no drawing given"},
      {{"a.tsq", "--verbose"}, "unknown option --verbose"},
      {{"a.tsq", "--verbose=1"}, "unknown option --verbose"},
      {{"a.tsq", "-x"}, "unknown option -x"},
      {{"a.tsq", "--script"}, "--script needs a value"},
      {{"a.tsq", "-l"}, "-l needs a value"},
      {{"a.tsq", "--language="}, "--language needs a non-empty value"},
      {{"a.tsq", "-s", "a", "--script", "b"}, "--script given twice"},
      {{"-", "-s", "a"}, "\"-\" is not a drawing (standard input is read with --script -)"},
  };
  for (const BadCommandLine& bad : cases) {
    SCOPED_TRACE(bad.message);
    try {
      ParseOptions(bad.arguments);
      ADD_FAILURE() << "no error";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), bad.message);
    }
  }
}

// The digits are searched with a newline and two blanks before them and a blank after, so that a
// digit elsewhere in the text cannot pass for an exit code entry.
TEST(Options, HelpNamesEveryOptionAndExitCode) {
  std::string help = UsageText();
  for (const char* word :
       {"--script", "--language", "--resources", "--web-program", "--help", "--version",
        "docs/session-scripts.md", "\n  0 ", "\n  1 ", "\n  2 ", "\n  3 "}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace tsqhost
