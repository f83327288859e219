// SPDX-License-Identifier: Apache-2.0
// The program of a registered open command.
#include "navigation/program_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CommandCase {
  const char* behaviour;
  std::string command;
  // Empty when the command names no program.
  std::string program;
};

TEST(ProgramFromCommand, TakesTheProgramOfWindowsAndPosixCommands) {
  // A command holding ".exe" in any case loses one leading quote, is lower-cased and ends after
  // the first ".exe": "D:\tools.exe\run.exe" gives d:\tools.exe. Other commands keep their case
  // and end at the closing quote or, unquoted, at the first blank or tab.
  const CommandCase cases[] = {
      {"a quoted Windows program with options: unquoted, lower-cased, up to .exe",
       "\"C:\\Program Files\\Web\\Browser.EXE\" -osint -url \"%1\"",
       "c:\\program files\\web\\browser.exe"},
      {"an unquoted Windows program", "C:\\Web\\browser.exe %1", "c:\\web\\browser.exe"},
      {"the first .exe ends the program, even inside a folder name",
       "\"D:\\tools.exe\\run.exe\" %1", "d:\\tools.exe"},
      {"only one leading quote is dropped", "\"\"C:\\a.exe\"\"", "\"c:\\a.exe"},
      {"a POSIX program keeps its letter case", "/opt/Browser/Run --new-window",
       "/opt/Browser/Run"},
      {"a quoted POSIX program loses its quotes and keeps its blanks",
       "\"/opt/Web Browser/run\" --new-window", "/opt/Web Browser/run"},
      {"an unclosed quote runs to the end", "\"/opt/Web Browser/run", "/opt/Web Browser/run"},
      {"leading blanks are skipped", " \t/usr/bin/browser", "/usr/bin/browser"},
      {"a program found through PATH", "browser", "browser"},
      {"a tab ends the program", "/usr/bin/browser\t--private", "/usr/bin/browser"},
      {"an empty command", "", ""},
      {"blanks only", "   ", ""},
      {"an empty quoted program", "\"\" --flag", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    EXPECT_EQ(navigation::ProgramFromCommand(c.command), c.program);
  }
}

TEST(ProgramFromCommand, ACommandLongerThan254BytesGivesNoProgram) {
  const std::string windows = "\"C:\\Web\\browser.exe\" ";
  const std::string posix = "/usr/bin/browser ";
  for (const std::string& start : {windows, posix}) {
    SCOPED_TRACE(start);
    // The padding lands among the arguments and leaves the program as it is, so only the length of
    // the whole command decides. With a limit of 254, the Windows start of 21 bytes gets 233 "x"
    // and the POSIX start of 17 gets 237; one more byte and the answer is empty.
    std::string fits = start + std::string(navigation::kMaxRegisteredCommand - start.size(), 'x');
    EXPECT_FALSE(navigation::ProgramFromCommand(fits).empty());
    EXPECT_EQ(navigation::ProgramFromCommand(fits + "x"), "");
  }
}

}  // namespace
