// SPDX-License-Identifier: Apache-2.0
// The settings file that stands for the registry on POSIX.
#include "services/settings_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/drawing_folder.h"

namespace {

using platform::RegistryRoot;
using platform::services::ParseSettings;
using platform::services::Settings;
using platform::services::SettingsFileRegistry;

// The key path is written without its root, which Find and ReadString take as a separate argument.
constexpr const char* kHelpKey =
    "Software\\Vantrel\\Applications\\Penwick.Application\\Help\\HelpFile";

TEST(SettingsFile, ReadsDefaultAndNamedValuesQuotedOrNot) {
  // Root keys appear here both in full and abbreviated, and values both bare and quoted, since the
  // two forms of each may be mixed in one file.
  Settings settings = ParseSettings(
      "; a comment\n"
      "# another\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Vantrel\\Applications\\Penwick.Application\\Help\\HelpFile]"
      "\n"
      "@=penwick.chm\n"
      "Folder = C:\\Program Files\\Penwick  \n"
      "\"Quoted Name\"=\"  keeps \\\"blanks\\\" and \\\\ \"\n"
      "Empty=\n"
      "[HKCR\\.htm]\n"
      "@=\"htmlfile\"\n"
      "[HKEY_CURRENT_USER\\Software\\Empty]\n",
      "registry.ini");
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, kHelpKey, ""), "penwick.chm");
  // A bare value loses the blanks around it, and its backslashes are plain characters, so a path
  // needs no doubling in the file.
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, kHelpKey, "Folder"),
            "C:\\Program Files\\Penwick");
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, kHelpKey, "Quoted Name"),
            "  keeps \"blanks\" and \\ ");
  // A name with nothing after the equals sign is a value with empty text, which differs from a
  // missing value (nullopt).
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, kHelpKey, "Empty"), "");
  EXPECT_EQ(settings.Find(RegistryRoot::ClassesRoot, ".htm", ""), "htmlfile");
  // A key line alone creates its key, even when no value follows it.
  EXPECT_TRUE(settings.HasKey(RegistryRoot::CurrentUser, "Software\\Empty"));
  EXPECT_EQ(settings.Find(RegistryRoot::CurrentUser, "Software\\Empty", ""), std::nullopt);
  // The macro evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(settings.Problems().empty()) << settings.Problems().front();
}

TEST(SettingsFile, KeysAndNamesCompareWithoutCaseAndValuesBelongToTheirRoot) {
  // Both key lines name one key, despite the other case, the long root name and the trailing
  // backslash. Their values are merged: "other" is added, and the later "name" replaces "Name".
  Settings settings = ParseSettings(
      "[HKLM\\Software\\Vantrel]\r\nName=one\r\n[hkey_local_machine\\SOFTWARE\\VANTREL\\]\r\n"
      "other=two\r\nname=three\r\n",
      "registry.ini");
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "software\\vantrel", "NAME"), "three");
  // Backslashes at either end of the key asked for are ignored as well.
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "\\Software\\Vantrel\\", "Other"), "two");
  EXPECT_EQ(settings.Find(RegistryRoot::CurrentUser, "Software\\Vantrel", "name"), std::nullopt);
  // A value is found only under its exact key; the parent key Software does not show what its
  // subkey holds.
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "Software", "name"), std::nullopt);
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "Software\\Vantrel", "missing"),
            std::nullopt);
}

TEST(SettingsFile, LinesThatDoNotParseAreSkippedWithANoteNamingTheLine) {
  Settings settings = ParseSettings(
      "before=any key\n"          // 1
      "[HKLM\\Good]\n"            // 2
      "a=1\n"                     // 3
      "no equals sign\n"          // 4
      "=no name\n"                // 5
      "\"open name=1\n"           // 6
      "\"name\" 1\n"              // 7
      "b=\"open value\n"          // 8
      "c=\"closed\" then more\n"  // 9
      "[HKLM\\Unclosed\n"         // 10
      "lost=1\n"                  // 11
      "[HKEY_NOWHERE\\Key]\n"     // 12
      "lost=2\n"                  // 13
      "[HKLM\\Good]\n"            // 14
      "d=4\n",                    // 15
      "registry.ini");
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "Good", "a"), "1");
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "Good", "d"), "4");
  // A value with broken quoting is dropped whole; no part of it is stored.
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "Good", "b"), std::nullopt);
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "Good", "c"), std::nullopt);
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "Unclosed", "lost"), std::nullopt);
  const std::vector<std::string> expected = {
      "registry.ini:1: a value before the first key line",
      "registry.ini:4: expected NAME=VALUE or @=VALUE",
      "registry.ini:5: a value without a name (the default value is written @=VALUE)",
      "registry.ini:6: a value name without its closing '\"'",
      "registry.ini:7: expected '=' after the value name",
      "registry.ini:8: a value without its closing '\"'",
      "registry.ini:9: text after the closing '\"' of the value",
      "registry.ini:10: a key line must end with ']'",
      "registry.ini:12: unknown root key \"HKEY_NOWHERE\" (HKEY_LOCAL_MACHINE, "
      "HKEY_CURRENT_USER or HKEY_CLASSES_ROOT)",
  };
  // Comparing the whole list also proves the order of the notes and that no other line drew one.
  EXPECT_EQ(settings.Problems(), expected);
}

TEST(SettingsFile, BinaryGarbageDoesNotStopTheLinesAfterIt) {
  std::string garbage;
  // As 131 is odd, every byte value occurs 16 times, so the garbage holds line feeds, brackets,
  // quotes and equals signs too.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  // The line feed after the garbage gives the next key line a line of its own. The last value has
  // no line end and must still be read.
  Settings settings =
      ParseSettings("[HKLM\\A]\nx=1\n" + garbage + "\n[HKLM\\B]\ny=2", "registry.ini");
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "A", "x"), "1");
  EXPECT_EQ(settings.Find(RegistryRoot::LocalMachine, "B", "y"), "2");
}

TEST(SettingsFileRegistry, AMissingFileIsAnEmptyRegistryAnUnreadableOneFails) {
  testing_support::DrawingFolder folder;
  // Nothing was written to the new folder, so the file does not exist; this must read as "no
  // value" and not as an error.
  SettingsFileRegistry missing(folder.PathOf("registry.ini"));
  EXPECT_EQ(missing.ReadString(RegistryRoot::LocalMachine, kHelpKey, ""), std::nullopt);

  // A directory under the file's name exists but cannot be read as a file, which brings about the
  // failure without depending on file permissions.
  std::filesystem::create_directory(folder.PathOf("folder.ini"));
  SettingsFileRegistry unreadable(folder.PathOf("folder.ini"));
  // A plain try block is used because the message is checked too: it must name the path. The
  // constructor stands outside, so the error has to come from the read itself.
  try {
    unreadable.ReadString(RegistryRoot::LocalMachine, kHelpKey, "");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(folder.PathOf("folder.ini")), std::string::npos)
        << error.what();
  }
}

TEST(SettingsFileRegistry, ReadsTheFileAfreshOnEachCall) {
  testing_support::DrawingFolder folder;
  // One registry object stays alive while the file under it is rewritten; the second read must
  // give "two", and so cannot come from values kept since the first. The new content also starts
  // with a byte order mark.
  SettingsFileRegistry registry(folder.Write("registry.ini", "[HKLM\\K]\n@=one\n"));
  EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, "K", ""), "one");
  folder.Write("registry.ini", "\xEF\xBB\xBF[HKLM\\K]\n@=two\n");
  EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, "K", ""), "two");
}

}  // namespace
