// SPDX-License-Identifier: Apache-2.0
// Registry values as the command reads them: strings only, variables
// expanded, missing keys and values as nothing; file types through
// HKEY_CLASSES_ROOT, and why a file type starts nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "navigation/program_path.h"
#include "platform/scripted/scripted_processes.h"
#include "windows/services/wide_text.h"
#include "windows/services/win32_registry.h"
#include "windows/services/windows_header.h"

namespace {

using platform::RegistryRoot;
using platform::win32::Widen;

// A key of the test's own, removed afterwards.
class TestKey {
 public:
  // Clearing the path first drops what an earlier run left if it ended before its destructor ran.
  // The result is ignored, because a key that does not exist yet is the usual case.
  explicit TestKey(std::string path, HKEY root = HKEY_CURRENT_USER)
      : root_(root), path_(std::move(path)) {
    ::RegDeleteTreeW(root_, Widen(path_).c_str());
  }
  // Runs as well when an ASSERT leaves the test early, since that is a plain return from the test
  // body.
  ~TestKey() { ::RegDeleteTreeW(root_, Widen(path_).c_str()); }
  // A copy going out of scope would delete the key while the first object still uses it.
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;

  const std::string& Path() const { return path_; }
  // Stores `bytes` bytes of `data` as the value `name` of type `type`.
  void Set(const std::string& sub_key, const std::string& name, DWORD type, const void* data,
           DWORD bytes) const {
    HKEY key = nullptr;
    // An empty sub_key writes to the key itself. Otherwise "tsqHyperlinksTests.Page" and
    // "shell\open\command" join to one path, and RegCreateKeyExW creates the levels in between.
    const std::string full = sub_key.empty() ? path_ : path_ + "\\" + sub_key;
    // A failed ASSERT returns from Set alone: the calling test is marked failed but runs on
    // without the value.
    ASSERT_EQ(::RegCreateKeyExW(root_, Widen(full).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    // EXPECT rather than ASSERT, so that a failed write still reaches RegCloseKey.
    EXPECT_EQ(
        ::RegSetValueExW(key, Widen(name).c_str(), 0, type, static_cast<const BYTE*>(data), bytes),
        ERROR_SUCCESS);
    ::RegCloseKey(key);
  }
  void SetString(const std::string& sub_key, const std::string& name,
                 const std::wstring& text) const {
    // The registry counts bytes, and the terminating NUL belongs to the stored text: L"text/html"
    // has 9 characters, so (9 + 1) * 2 = 20 bytes are stored.
    Set(sub_key, name, REG_SZ, text.c_str(),
        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }

 private:
  // A predefined root handle, used but not closed here.
  HKEY root_;
  std::string path_;
};

TEST(Win32Registry, ReadsStringValuesAndNothingElse) {
  TestKey key("Software\\tsqHyperlinksTests\\registry");
  key.SetString("", "", L"the default value");
  key.SetString("", "HelpFile", L"C:\\Help\\Vantrel ü 日本.chm");
  const std::wstring unterminated = L"no NUL stored";
  // Stores 13 characters as 26 bytes with no terminator. The registry keeps exactly the bytes it
  // is given, so a reader has to take the length from the size and not look for a NUL.
  key.Set("", "Unterminated", REG_SZ, unterminated.data(),
          static_cast<DWORD>(unterminated.size() * sizeof(wchar_t)));
  // Present but empty has to read as "", distinct from the nullopt expected for "Absent" below.
  key.SetString("", "Empty", L"");
  const std::wstring expandable = L"%TSQ_REGISTRY_TEST%\\help.chm";
  key.Set("", "Expandable", REG_EXPAND_SZ, expandable.c_str(),
          static_cast<DWORD>((expandable.size() + 1) * sizeof(wchar_t)));
  // Expansion happens in the reading process, so the variable must be set here before the loop
  // reads "Expandable".
  ASSERT_TRUE(::SetEnvironmentVariableW(L"TSQ_REGISTRY_TEST", L"C:\\Expanded"));
  const DWORD number = 7;
  key.Set("", "Number", REG_DWORD, &number, sizeof number);
  // 5000 characters and the NUL take 10002 bytes, so a reader that starts with a smaller buffer
  // has to ask again with a larger one.
  const std::wstring long_text(5000, L'x');
  key.SetString("", "Long", long_text);

  struct Case {
    const char* what;
    std::string sub_key;
    std::string value;
    std::optional<std::string> expected;
  };
  const std::string at = key.Path();
  // The expected values are optionals, so a text that is there but empty and a value that cannot
  // be read as text fail differently.
  const Case cases[] = {
      {"the default value", at, "", "the default value"},
      {"a text beyond ASCII", at, "HelpFile", "C:\\Help\\Vantrel ü 日本.chm"},
      {"a text stored without its NUL", at, "Unterminated", "no NUL stored"},
      {"an empty text", at, "Empty", ""},
      {"variables expanded", at, "Expandable", "C:\\Expanded\\help.chm"},
      {"a longer text than a first guess", at, "Long", std::string(5000, 'x')},
      {"a number is no text", at, "Number", std::nullopt},
      {"a missing value", at, "Absent", std::nullopt},
      {"a missing key", at + "\\absent", "", std::nullopt},
  };
  platform::win32::Win32Registry registry;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(registry.ReadString(RegistryRoot::CurrentUser, c.sub_key, c.value), c.expected);
  }
}

TEST(Win32FileAssociations, TheExtensionsProgramIdNamesTheOpenCommand) {
  // Three keys under the classes root: the default value of .tsqtest names the program id, and
  // that id's shell\open\command holds the command line. The key .tsqbare exists but has no
  // default value, so the lookup ends at its first step.
  TestKey extension(".tsqtest", HKEY_CLASSES_ROOT);
  TestKey program("tsqHyperlinksTests.Page", HKEY_CLASSES_ROOT);
  TestKey bare(".tsqbare", HKEY_CLASSES_ROOT);
  extension.SetString("", "", L"tsqHyperlinksTests.Page");
  // A quoted program path, a switch of the command's own and the %1 placeholder: OpenCommandFor
  // has to give this back unchanged, while a start takes only the program from it.
  program.SetString("shell\\open\\command", "", L"\"C:\\Web\\Browser.exe\" -url \"%1\"");
  bare.SetString("", "Content Type", L"text/html");

  platform::win32::Win32Registry registry;
  // Records the starts asked of it, which Started() lists for the comparison at the end.
  platform::scripted::ScriptedProcesses processes;
  platform::win32::Win32FileAssociations associations(registry, processes);
  EXPECT_EQ(associations.OpenCommandFor(".tsqtest"), "\"C:\\Web\\Browser.exe\" -url \"%1\"");
  EXPECT_EQ(associations.OpenCommandFor(".tsqbare"), std::nullopt) << "no program id";
  EXPECT_EQ(associations.OpenCommandFor(".tsqnone"), std::nullopt);

  // The space and the quotes inside the link must not split it: the record below expects one
  // argument, without the command's own -url.
  associations.OpenWithRegisteredProgram(".tsqtest", "http://www.example.com/a \"b\"");
  // Taken for a switch by a Windows program: not passed, and said.
  try {
    associations.OpenWithRegisteredProgram(".tsqtest", "/c del *");
    // Reached only if nothing was thrown. It records the failure and lets the test go on.
    ADD_FAILURE() << "passed on";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "the link \"/c del *\" is not handed to c:\\web\\browser.exe: it begins with "
              "\"/\", which the program would take for a switch");
  }
  // An object's links without a default: the program alone, no empty argument.
  associations.OpenWithRegisteredProgram(".tsqtest", "");
  // Two starts for three calls, since the refused link left no record. The program path is in
  // lower case although it was registered as C:\Web\Browser.exe.
  const std::vector<platform::scripted::StartedProgram> started{
      {"c:\\web\\browser.exe", {"http://www.example.com/a \"b\""}}, {"c:\\web\\browser.exe", {}}};
  EXPECT_EQ(processes.Started(), started);
}

// A file type that starts nothing says why: no program, or a command too
// long to be read whole.
TEST(Win32FileAssociations, AFileTypeThatStartsNothingSaysWhy) {
  TestKey extension(".tsqlong", HKEY_CLASSES_ROOT);
  TestKey program("tsqHyperlinksTests.LongCommand", HKEY_CLASSES_ROOT);
  TestKey bare(".tsqbare", HKEY_CLASSES_ROOT);
  extension.SetString("", "", L"tsqHyperlinksTests.LongCommand");
  const std::wstring start = L"\"C:\\Web\\Browser.exe\" ";
  // Pads the command to one character over the limit: the quoted path and its space take 21
  // characters, so kMaxRegisteredCommand - 20 times x follow.
  program.SetString(
      "shell\\open\\command", "",
      start + std::wstring(navigation::kMaxRegisteredCommand + 1 - start.size(), L'x'));
  bare.SetString("", "Content Type", L"text/html");

  // One case for each way to fail: a key without a program id, no key at all, and a command over
  // the limit. The message is a std::string because the last one is put together from the limit at
  // run time.
  const struct {
    const char* extension;
    std::string message;
  } cases[] = {
      {".tsqbare", "no program is registered for .tsqbare files"},
      {".tsqnone", "no program is registered for .tsqnone files"},
      {".tsqlong",
       "the program registered for .tsqlong files is not started: its command is longer than " +
           std::to_string(navigation::kMaxRegisteredCommand) + " characters"},
  };
  platform::win32::Win32Registry registry;
  platform::scripted::ScriptedProcesses processes;
  platform::win32::Win32FileAssociations associations(registry, processes);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    try {
      associations.OpenWithRegisteredProgram(c.extension, "http://www.example.com/");
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& error) {
      // One side is a std::string, so this compares the characters and not two pointers.
      EXPECT_EQ(error.what(), c.message);
    }
  }
  // Checked once after the loop, so a start in any of the cases shows here even if an exception
  // followed it.
  EXPECT_TRUE(processes.Started().empty());
}

}  // namespace
