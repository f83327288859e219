// SPDX-License-Identifier: Apache-2.0
// Clients nobody here wrote: the system's script host (cscript) runs
// VBScript and JScript against the registered server, creating it by its
// ProgID, reading its class name and help file, and meeting its refusals
// as a script's errors with their descriptions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "server_fixture.h"
#include "windows/services/wide_text.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  bool ended = false;
  DWORD exit_code = 1;
  std::string output;  // what it wrote to its standard output and error
};

// Runs `command_line` with its output to a pipe, at most `deadline_ms`
// (then ends it).
ProgramRun RunCapturing(std::wstring command_line, DWORD deadline_ms) {
  ProgramRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!::CreatePipe(&read, &write, &inherit, 0)) return run;
  ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = nullptr;
  PROCESS_INFORMATION process{};
  const BOOL started = ::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  ::CloseHandle(write);
  if (!started) {
    ::CloseHandle(read);
    return run;
  }
  // The output is read as it comes, so that a full pipe never holds the
  // script up; the read ends when the script and its pipe end.
  const ULONGLONG deadline = ::GetTickCount64() + deadline_ms;
  char buffer[4096];
  for (;;) {
    DWORD available = 0;
    if (!::PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr)) break;
    if (available > 0) {
      DWORD got = 0;
      if (!::ReadFile(read, buffer, sizeof buffer, &got, nullptr) || got == 0) break;
      run.output.append(buffer, got);
      continue;
    }
    if (::GetTickCount64() > deadline) break;
    ::WaitForSingleObject(process.hProcess, 20);
  }
  run.ended = ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
  if (!run.ended) ::TerminateProcess(process.hProcess, 1);
  ::GetExitCodeProcess(process.hProcess, &run.exit_code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(read);
  // The script host ends its lines with CR LF.
  std::string lines;
  for (char c : run.output) {
    if (c != '\r') lines += c;
  }
  run.output = lines;
  return run;
}

// The server registered for the test, without a single-threaded apartment
// of the test's own: the script host makes its own.
class ScriptClients : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Loaded());
    ASSERT_EQ(server_.Call("KELRegisterServer"), S_OK);
    folder_ = fs::temp_directory_path() / "tsq-script-clients";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    EXPECT_EQ(server_.Call("KELUnregisterServer"), S_OK);
    fs::remove_all(folder_);
  }

  ProgramRun RunScript(const std::string& name, const std::string& text) {
    const fs::path script = folder_ / name;
    {
      std::ofstream out(script, std::ios::binary);
      out << text;
    }
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring host = (fs::path(system) / "cscript.exe").wstring();
    return RunCapturing(L"\"" + host + L"\" //nologo \"" + script.wstring() + L"\"", 120000);
  }

  tests::com::LoadedServer server_;
  fs::path folder_;
};

// Each language's script prints one line per question; both make and let
// go of a thousand objects. VBScript gives each refusal its number and a
// description; Wine's JScript gives the HRESULT the call failed with.
TEST_F(ScriptClients, VBScriptAndJScriptCreateReadAndMeetRefusals) {
  struct Case {
    const char* language;
    const char* file;
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"VBScript", "client.vbs",
       R"(Set o = CreateObject("tsqHyperlinks412.CHyperlinks")
' Wine's script engine names an object by its interface; Windows' asks
' IProvideClassInfo for the class.
WScript.Echo "type " & TypeName(o)
WScript.Echo "help [" & o.HelpFileName & "]"
On Error Resume Next
Sub Refused(what)
  WScript.Echo what & " " & Err.Number & " " & (Len(Err.Description) > 0)
  Err.Clear
End Sub
o.HelpFileName = "other.hlp"
Refused "put"
o.Command_Initialize
Refused "no argument"
o.Command_Initialize Nothing, Nothing
Refused "two arguments"
o.Command_Initialize "not an object"
Refused "a text"
o.NoSuchMember
Refused "unknown member"
On Error Goto 0
For i = 1 To 1000
  Set p = CreateObject("tsqHyperlinks412.CHyperlinks")
  Set p = Nothing
Next
WScript.Echo "made and let go 1000"
)",
       "type _CHyperlinks\n"
       "help []\n"
       "put 438 True\n"
       "no argument 450 True\n"
       "two arguments 450 True\n"
       "a text 13 True\n"
       "unknown member 438 True\n"
       "made and let go 1000\n"},
      {"JScript", "client.js",
       R"(var o = new ActiveXObject("tsqHyperlinks412.CHyperlinks");
WScript.Echo("help [" + o.HelpFileName + "]");
function refused(what, call) {
  try {
    call();
    WScript.Echo(what + " accepted");
  } catch (e) {
    WScript.Echo(what + " " + (e.number >>> 0).toString(16));
  }
}
refused("put", function () { o.HelpFileName = "other.hlp"; });
refused("no argument", function () { o.Command_Initialize(); });
refused("two arguments", function () { o.Command_Initialize(null, null); });
refused("a text", function () { o.Command_Initialize("not an object"); });
refused("unknown member", function () { o.NoSuchMember(); });
for (var i = 0; i < 1000; ++i) {
  var p = new ActiveXObject("tsqHyperlinks412.CHyperlinks");
  p = null;
}
CollectGarbage();
WScript.Echo("made and let go 1000");
)",
       "help []\n"
       "put 80020003\n"
       "no argument 8002000e\n"
       "two arguments 8002000e\n"
       "a text 80020005\n"
       "unknown member 800a01b6\n"
       "made and let go 1000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const ProgramRun run = RunScript(c.file, c.script);
    ASSERT_TRUE(run.ended) << "the script host did not end\n" << run.output;
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_EQ(run.output, c.expected);
  }
}

}  // namespace
