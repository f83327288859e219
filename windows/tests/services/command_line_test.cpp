// SPDX-License-Identifier: Apache-2.0
// Arguments reach a started program exactly as given: quoted by the C
// runtime's rules here, split back by the program's runtime, one argument
// each whatever they hold.
#include "windows/services/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/drawing_folder.h"
#include "windows/services/wide_text.h"
#include "windows/services/win32_processes.h"
#include "windows/services/windows_header.h"

// After <windows.h>, which it needs.
#include <shellapi.h>

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// Arguments that would split, merge or change meaning if quoted naively.
const char* const kHostileArguments[] = {
    "http://www.example.com/a b",
    "http://www.example.com/\"quoted\" & more",
    "trailing\\",
    "C:\\Program Files\\\\",
    "back\\\\\"slash",
    "\"",
    "",
    "a & calc.exe | echo %PATH% ^ > out",
    "/c del *",
    "http://www.example.com/ü/日本",
    "tab\there",
};

TEST(CommandLine, EachArgumentIsSplitBackWholeByTheRuntimesRules) {
  for (const char* argument : kHostileArguments) {
    SCOPED_TRACE(argument);
    const std::wstring line =
        platform::win32::CommandLine(L"C:\\Web\\Browser.exe", {Widen(argument), L"next"});
    int count = 0;
    wchar_t** split = ::CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(count, 3) << Narrow(line);
    EXPECT_EQ(Narrow(split[0]), "C:\\Web\\Browser.exe");
    EXPECT_EQ(Narrow(split[1]), argument);
    EXPECT_EQ(Narrow(split[2]), "next");
    ::LocalFree(split);
  }
}

TEST(CommandLine, AProgramNameWithADoubleQuoteIsRefused) {
  EXPECT_THROW(platform::win32::CommandLine(L"C:\\a\"b.exe", {}), std::invalid_argument);
}

// The contents of `path` once it exists and can be opened (the writer may
// hold it a moment longer), waiting at most 30 seconds.
std::string ReadWhenWritten(const std::filesystem::path& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      return text.str();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "(not written)";
}

TEST(Win32Processes, TheStartedProgramGetsEachHostileArgumentAsExactlyOne) {
  testing_support::DrawingFolder folder;
  const std::string program = std::string(TSQ_BINARY_DIR) + "/argument_echo.exe";
  platform::win32::Win32Processes processes;
  int run = 0;
  for (const char* argument : kHostileArguments) {
    SCOPED_TRACE(argument);
    const std::filesystem::path echo = folder.Path() / ("echo" + std::to_string(run++) + ".txt");
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TSQ_ARGUMENT_ECHO_FILE", echo.wstring().c_str()));
    processes.Start(program, {argument});
    EXPECT_EQ(ReadWhenWritten(echo),
              std::to_string(std::string(argument).size()) + ":" + argument + "\n");
  }
}

TEST(Win32Processes, AProgramThatCannotStartIsNamed) {
  platform::win32::Win32Processes processes;
  for (const std::string& program : {std::string("C:\\no\\such\\program.exe"), std::string()}) {
    SCOPED_TRACE(program);
    try {
      processes.Start(program, {"http://www.example.com/"});
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("cannot start \"" + program + "\""),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
