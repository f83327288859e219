// SPDX-License-Identifier: Apache-2.0
// Session scripts replayed by the Windows test host with the command loaded
// from its DLL give the transcripts of tsqhost, line for line, once the
// differences a Windows host must show are taken out (WindowsTranscript).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/replay/options.h"
#include "apps/replay/script.h"
#include "apps/replay/text_format.h"
#include "replay_fixture.h"
#include "tsqhost/root_names.h"
#include "tsqhost/session_run.h"
#include "windows/services/ole_header.h"
#include "windows/services/wide_text.h"
#include "windows/test_host/file_dialog_lines.h"
#include "windows/test_host/win_session.h"

namespace windows::test_host {
namespace {

namespace fs = std::filesystem;

// The one place that says how a transcript of this host may differ from
// tsqhost's, applied to both: the paths of documents, of the file given to
// the file dialog and of a file link it made are Windows paths, whose
// separators are taken back to "/"; the tooltip's size is what the
// system's font measures its text at, so only its text and place compare;
// the link editor's window is hidden whether its form was hidden or
// unloaded, so both show as hidden; the file dialog's window shows neither
// the patterns of its file types nor most of its flags, so only what it
// shows compares (file_dialog_lines.h); a program started is the one the
// system names for web pages, wherever it lies, so only its arguments
// compare (the program shows as "(program)").
std::string WindowsTranscript(const std::string& transcript) {
  std::istringstream lines(transcript);
  std::string line;
  std::string kept;
  while (std::getline(lines, line)) {
    if (line.rfind("started ", 0) == 0) {
      // The program's name ends at a blank, or at its closing quote.
      std::size_t end = 8;
      if (end < line.size() && line[end] == '"') {
        for (++end; end < line.size() && line[end] != '"'; ++end) {
          if (line[end] == '\\') ++end;
        }
        if (end < line.size()) ++end;
      } else {
        end = std::min(line.find(' ', end), line.size());
      }
      line = "started (program)" + line.substr(end);
    }
    for (const char* kind : {"opened ", "closed ", "saved ", "sheet "}) {
      if (line.rfind(kind, 0) == 0) std::replace(line.begin(), line.end(), '\\', '/');
    }
    // Inside quotes a backslash is doubled.
    for (const char* kind : {"  -> \"", "  txtHyperlink \"file://"}) {
      if (line.rfind(kind, 0) == 0) line = tsqhost::testing::ReplaceAll(line, "\\\\", "/");
    }
    if (line.rfind("file dialog ", 0) == 0) {
      const std::size_t flags = line.rfind(" flags 0x");
      if (flags != std::string::npos) {
        const auto value =
            static_cast<std::int32_t>(std::stoul(line.substr(flags + 9), nullptr, 16));
        char shown[16];
        std::snprintf(shown, sizeof shown, "0x%X",
                      static_cast<unsigned>(value & kFileDialogFlagsShown));
        line = line.substr(0, flags) + " flags " + shown;
      }
    }
    if (line.rfind("  filter \"", 0) == 0 && line.back() == '"') {
      line = "  filter \"" + FilterAsShown(line.substr(10, line.size() - 11)) + "\"";
    }
    if (line.rfind("tooltip \"", 0) == 0) {
      const std::size_t size = line.rfind(" size ");
      if (size != std::string::npos) {
        const std::size_t end = line.find(' ', size + 6);
        line.replace(size, (end == std::string::npos ? line.size() : end) - size,
                     " size (measured)");
      }
    }
    if (line == "dialog closed") line = "dialog hidden";
    kept += line + '\n';
  }
  return kept;
}

// A registry value of the classes root set for one test and put back as
// it was.
class ClassesValue {
 public:
  ClassesValue(const std::wstring& key, const std::wstring& value) : key_(key) {
    wchar_t old[512] = {};
    LONG size = sizeof old;
    had_ = ::RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), old, &size) == ERROR_SUCCESS;
    if (had_) old_ = old;
    ::RegSetValueW(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                   static_cast<DWORD>(value.size() * sizeof(wchar_t)));
  }
  ~ClassesValue() {
    if (had_) {
      ::RegSetValueW(HKEY_CLASSES_ROOT, key_.c_str(), REG_SZ, old_.c_str(),
                     static_cast<DWORD>(old_.size() * sizeof(wchar_t)));
    } else {
      ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key_.c_str());
    }
  }

 private:
  std::wstring key_;
  std::wstring old_;
  bool had_ = false;
};

// The program for web pages while the test runs: by default the one that
// records how it was started (argument_echo).
class WebProgram {
 public:
  explicit WebProgram(const fs::path& program = fs::path(TSQ_BINARY_DIR) / "argument_echo.exe")
      : command_(L"tsqTestWebPage\\shell\\open\\command",
                 L"\"" + program.wstring() + L"\" \"%1\"") {}

 private:
  ClassesValue extension_{L".htm", L"tsqTestWebPage"};
  ClassesValue command_;
};

using WindowsReplay = WindowsReplayTest;

TEST_F(WindowsReplay, SessionsGiveTsqhostsTranscriptsLineForLine) {
  if (!fs::exists(Library())) GTEST_SKIP() << "the command's DLL is not built: " << Library();
  struct Case {
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"tests/tsqhost/sessions/dialog-add.tsqs", "tests/tsqhost/expected/dialog-add.txt"},
      {"tests/tsqhost/sessions/dialog-browse.tsqs", "tests/tsqhost/expected/dialog-browse.txt"},
      {"tests/tsqhost/sessions/dialog-cancel.tsqs", "tests/tsqhost/expected/dialog-cancel.txt"},
      {"tests/tsqhost/sessions/dialog-edit.tsqs", "tests/tsqhost/expected/dialog-edit.txt"},
      {"tests/tsqhost/sessions/dialog-remove.tsqs", "tests/tsqhost/expected/dialog-remove.txt"},
      {"tests/tsqhost/sessions/dialog-sheets.tsqs", "tests/tsqhost/expected/dialog-sheets.txt"},
      {"tests/tsqhost/sessions/relative-links.tsqs", "tests/tsqhost/expected/relative-links.txt"},
      {"tests/tsqhost/sessions/restart-convert-sheets.tsqs",
       "tests/tsqhost/expected/restart-convert-sheets.txt"},
      {"examples/sample-session.tsqs", "tests/tsqhost/expected/sample-session.txt"},
  };
  // The host's objects answer by the binding table, or through their type
  // library and the system's dispatch, which checks every argument's kind
  // (by value or by reference) and converts it as a host built from a type
  // library does.
  struct Serving {
    const char* name;
    bool typed_dispatch;
  };
  const Serving servings[] = {{"binding table", false}, {"type library", true}};
  const tsqhost::testing::RootNames roots{TSQ_SOURCE_DIR};
  // Web links start the recorder, whose record gives the started lines.
  const WebProgram recorder;
  for (const Serving& serving : servings) {
    SCOPED_TRACE(serving.name);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.script);
      const replay::Script script =
          replay::ParseScriptText(roots.InScript(tsqhost::testing::ReadFile(c.script)), c.script);
      WinSessionConfig config;
      config.drawings = {"examples/site-plan.tsq"};
      config.library = Library().wstring();
      config.typed_dispatch = serving.typed_dispatch;
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(RunWinSession(config, script, out, err), replay::kExitOk) << err.str();
      EXPECT_EQ(WindowsTranscript(roots.OutOfTranscript(out.str())),
                WindowsTranscript(tsqhost::testing::ReadFile(c.expected)));
    }
  }
}

// The link editor asks for a file that must exist: a path the file dialog
// refuses neither hangs the session nor becomes the link. The dialog is
// cancelled, the step that queued the file fails with the dialog's words,
// and the editor goes on to be given up at the failure.
TEST_F(WindowsReplay, AFileTheDialogRefusesCancelsItAndFailsItsStep) {
  if (!fs::exists(Library())) GTEST_SKIP() << "the command's DLL is not built: " << Library();
  const tsqhost::testing::RootNames roots{TSQ_SOURCE_DIR};
  const replay::Script script = replay::ParseScriptText(
      roots.InScript("click left shed\nfile @ROOT@/examples/no-such-drawing.tsq\n"
                     "press cmdBrowse\ntype txtName \"never typed\"\n"),
      "refused.tsqs");
  WinSessionConfig config;
  config.drawings = {"examples/site-plan.tsq"};
  config.library = Library().wstring();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunWinSession(config, script, out, err), replay::kExitStepFailed)
      << out.str() << err.str();
  EXPECT_NE(err.str().find("refused.tsqs:2: the file dialog did not take "), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("no-such-drawing.tsq"), std::string::npos) << err.str();
  const std::string got = WindowsTranscript(roots.OutOfTranscript(out.str()));
  EXPECT_NE(got.find("  -> cancelled (refused: "), std::string::npos) << got;
  EXPECT_EQ(got.find("file://"), std::string::npos) << got;
  EXPECT_EQ(got.find("> type txtName"), std::string::npos) << got;
  EXPECT_EQ(got.substr(got.size() - 14), "dialog hidden\n") << got;
}

// Every host call of a session's start and end fails in turn, through the
// COM boundary: no failure escapes the command into the host but the one
// its start lets through (PrepareMouse, before its failures are caught).
// The calls the script's own step makes fail the step, not the command.
TEST_F(WindowsReplay, AFailureOfAnyCallOfStartAndEndStaysInsideTheCommand) {
  if (!fs::exists(Library())) GTEST_SKIP() << "the command's DLL is not built: " << Library();
  const replay::Script script = replay::ParseScriptText("close window\n", "sweep.tsqs");
  constexpr std::uint64_t kMostCalls = 400;
  std::uint64_t call = 1;
  for (; call <= kMostCalls; ++call) {
    WinSessionConfig config;
    config.drawings = {"examples/site-plan.tsq"};
    config.library = Library().wstring();
    config.fail_call = call;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunWinSession(config, script, out, err);
    if (err.str().find("was never made") != std::string::npos) break;
    const std::size_t said = err.str().find("failed as asked: ");
    ASSERT_NE(said, std::string::npos) << err.str();
    const std::string member = err.str().substr(said + 17, err.str().find('\n', said) - said - 17);
    SCOPED_TRACE("call " + std::to_string(call) + ": " + member);
    if (err.str().find("sweep.tsqs:1: ") != std::string::npos) continue;  // the step's own call
    const bool escapes = member == "MouseControl.PrepareMouse";
    EXPECT_EQ(status, escapes ? replay::kExitStepFailed : replay::kExitOk)
        << out.str() << err.str();
    EXPECT_EQ(out.str().find("host: handler failed") != std::string::npos, escapes) << out.str();
  }
  EXPECT_LT(call, kMostCalls) << "the session made more calls than the sweep tries";
  EXPECT_GT(call, 10u) << "the session made almost no host calls";
}

// A drawing with one object whose default link is `link`.
std::string DrawingWithLink(const std::string& link) {
  std::string escaped;
  for (char c : link) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return R"({"format": "tsq", "version": 1, "kind": "drawing", "active_sheet": 0, "sheets": [
  {"name": "Site", "background": false, "layers": [{"name": "0", "displayed": true}],
   "objects": [{"id": "sign", "shape": "rect", "geometry": [10.0, 10.0, 20.0, 20.0], "layer": "0",
     "attribute_sets": [{"name": "_Hyperlinks", "attributes": [
       {"name": "site<DEFAULT>", "type": 8, "value": {"text": ")" +
         escaped + R"("}}]}]}]}]}
)";
}

// A web link that a shell or a careless command line would split or run
// reaches the program registered for web pages as exactly one argument.
TEST_F(WindowsReplay, AHostileWebLinkReachesTheWebProgramAsOneArgument) {
  if (!fs::exists(Library())) GTEST_SKIP() << "the command's DLL is not built: " << Library();
  const fs::path folder = fs::temp_directory_path() / "tsqhost-win-web-link";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path echo = folder / "arguments.txt";
  ::SetEnvironmentVariableW(L"TSQ_ARGUMENT_ECHO_FILE", echo.wstring().c_str());
  const WebProgram recorder;

  const std::string link = R"(http://example.com/a b" & calc.exe ^"%PATH%\" x\\)";
  const fs::path drawing = folder / "sign.tsq";
  {
    std::ofstream out(drawing, std::ios::binary);
    out << DrawingWithLink(link);
  }
  WinSessionConfig config;
  config.drawings = {drawing.string()};
  config.library = Library().wstring();
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(
      RunWinSession(config, replay::ParseScriptText("click left sign\n", "web.tsqs"), out, err),
      replay::kExitOk)
      << out.str() << err.str();
  // The program runs on its own; its answer comes within a deadline.
  const ULONGLONG deadline = ::GetTickCount64() + 20000;
  while (!fs::exists(echo) && ::GetTickCount64() < deadline) ::Sleep(50);
  ASSERT_TRUE(fs::exists(echo)) << "the web program was not started\n" << out.str() << err.str();
  EXPECT_EQ(tsqhost::testing::ReadFile(echo), std::to_string(link.size()) + ":" + link + "\n");
  // The transcript shows the one argument as the program got it.
  EXPECT_NE(WindowsTranscript(out.str()).find("\nstarted (program) " + replay::Quoted(link) + "\n"),
            std::string::npos)
      << out.str();
  ::SetEnvironmentVariableW(L"TSQ_ARGUMENT_ECHO_FILE", nullptr);
  fs::remove_all(folder);
}

// A program that does not record how it was started still shows where
// it started, as one that did not say, once it has ended: the session
// neither misses it nor waits for a record that never comes.
TEST_F(WindowsReplay, AProgramThatRecordsNothingShowsAsStartedWithoutArguments) {
  if (!fs::exists(Library())) GTEST_SKIP() << "the command's DLL is not built: " << Library();
  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(::GetSystemDirectoryW(system, MAX_PATH), 0u);
  const WebProgram quiet(fs::path(system) / "hostname.exe");
  const fs::path folder = fs::temp_directory_path() / "tsqhost-win-quiet-program";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path drawing = folder / "sign.tsq";
  {
    std::ofstream out(drawing, std::ios::binary);
    out << DrawingWithLink("http://example.com/quiet");
  }
  WinSessionConfig config;
  config.drawings = {drawing.string()};
  config.library = Library().wstring();
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(
      RunWinSession(config, replay::ParseScriptText("click left sign\necho after\n", "quiet.tsqs"),
                    out, err),
      replay::kExitOk)
      << out.str() << err.str();
  const std::string got = WindowsTranscript(out.str());
  EXPECT_NE(got.find("> click left sign\nstarted (program) (it recorded no arguments)\n# after\n"),
            std::string::npos)
      << got;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace windows::test_host
