// SPDX-License-Identifier: Apache-2.0
// Opening web links with the desktop's program for web pages, in fake XDG
// trees in a temporary folder: each case installs a desktop entry whose
// program is a recorder, opens a link in a child process (the desktop's
// folders are read once per process) and reads back exactly what the
// recorder was started with. The machine's own settings are never read.
#include "services/desktop_file_associations.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/recorder_record.h"
#include "support/child_process.h"
#include "support/drawing_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::services::DesktopFileAssociations;
using platform::services::MimeTypeOfExtension;

// The outcome of opening a link: the error, or what the program got.
struct Opened {
  std::string error;  // "" when it started
  // False with an empty `error` means that the start was reported as done, but no record appeared
  // in time.
  bool recorded = false;
  // Filled only when `recorded` is true.
  testing_support::RecorderRecord record;
};

// A desktop in a temporary folder: its XDG folders, a folder of programs
// in front of PATH, and the recorder.
class FakeDesktop {
 public:
  FakeDesktop() {
    // Open points the XDG variables at these folders: "data" is the user's data folder and
    // "usr-share" the system's, "config" holds the user's settings and "etc-xdg" the system's.
    // Entries are looked for in the "applications" folder below the two data folders.
    for (const char* sub : {"home", "config", "etc-xdg", "data/applications",
                            "usr-share/applications", "bin"}) {
      fs::create_directories(folder.Path() / sub);
    }
    // Programs known by name, as a desktop would have them installed.
    fs::create_symlink(kRecorder, folder.Path() / "bin/flatpak");
  }

  std::string Dir() const { return folder.Path().string(); }

  // `text` with {dir} for the folder and {rec} for the recorder.
  std::string Expand(std::string text) const {
    const std::pair<std::string, std::string> fields[] = {{"{dir}", Dir()}, {"{rec}", kRecorder}};
    for (const auto& [field, value] : fields) {
      for (auto at = text.find(field); at != std::string::npos; at = text.find(field, at)) {
        text.replace(at, field.size(), value);
        // The search goes on behind the inserted text, so a path that happened to hold a field
        // name would not be expanded again.
        at += value.size();
      }
    }
    return text;
  }

  void Write(const std::string& path, const std::string& text) const {
    const fs::path file = folder.Path() / path;
    fs::create_directories(file.parent_path());
    // The text is expanded but the path is not. The stream is a temporary, closed at the end of
    // this statement, so the file is complete before a child process reads it.
    std::ofstream(file, std::ios::binary) << Expand(text);
  }

  // Installs the entry `id` in the user's applications folder, with the
  // lines `extra` after its Exec line.
  void Install(const std::string& id, const std::string& exec,
               const std::string& folder_name = "data/applications",
               const std::string& extra = "") const {
    Write(folder_name + "/" + id,
          "[Desktop Entry]\nType=Application\nName=Web Browser\nIcon=web-browser\nExec=" + exec +
              "\n" + extra);
  }
  // Makes `id` the user's default for web pages.
  void MakeDefault(const std::string& id) const {
    // Replaces the whole file, so a second call would leave only the second default.
    Write("config/mimeapps.list", "[Default Applications]\ntext/html=" + id + "\n");
  }

  // Opens `link` in a child process with this desktop's environment.
  Opened Open(const std::string& link) const {
    const std::string record = Dir() + "/record";
    // A record left by an earlier call would satisfy the wait below at once.
    fs::remove(record);
    const std::string expanded = Expand(link);
    // The environment is changed in the child only, so neither the test process nor the next case
    // sees it.
    const testing_support::ChildOutcome outcome = testing_support::RunInChild([&] {
      const std::pair<const char*, std::string> variables[] = {
          {"HOME", Dir() + "/home"},
          {"XDG_CONFIG_HOME", Dir() + "/config"},
          {"XDG_CONFIG_DIRS", Dir() + "/etc-xdg"},
          {"XDG_DATA_HOME", Dir() + "/data"},
          {"XDG_DATA_DIRS", Dir() + "/usr-share"},
          {"XDG_CURRENT_DESKTOP", "Test"},
          {"XDG_RUNTIME_DIR", Dir()},
          {"PATH", Dir() + "/bin:/usr/bin:/bin"},
          {"TSQ_RECORD", record},
          {"X", "from-test"},
          {"LC_ALL", "C"},
      };
      for (const auto& [name, value] : variables) ::setenv(name, value.c_str(), 1);
      // FOO is removed so that a value in the record can only come from the entry's Exec line.
      // Without the bus and display variables the outcome does not depend on the desktop the tests
      // happen to run in.
      for (const char* name : {"FOO", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"}) {
        ::unsetenv(name);
      }
      // A descriptor the started program must not inherit.
      if (::open(Dir().c_str(), O_RDONLY | O_DIRECTORY) < 0) throw std::runtime_error("open");
      // A failure is thrown and reaches the parent as the outcome's message.
      DesktopFileAssociations().OpenWithRegisteredProgram(".htm", expanded);
      // The program runs on its own, not as a child of this process.
      if (::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD) {
        // A process without children gets -1 and ECHILD from waitpid. An answer of 0 would mean a
        // child still running, and a process number one that has ended.
        return std::string("the program is a child of this process");
      }
      // An empty message stands for success.
      return std::string();
    });
    Opened opened;
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal << (outcome.timed_out ? " (timeout)" : "");
    if (outcome.exit_code != 0 || !outcome.message.empty()) {
      // `error` must not stay empty here, because empty means that the program started; a child
      // that failed without a message gets "failed".
      opened.error = outcome.message.empty() ? "failed" : outcome.message;
      return opened;
    }
    // The program runs apart from the child, so the child's end says nothing about it and the
    // record has to be waited for. The recorder renames its finished file into place, so once the
    // record exists it is complete.
    opened.recorded = testing_support::WaitUntil([&] { return fs::exists(record); },
                                                 std::chrono::seconds(30));
    if (opened.recorded) opened.record = testing_support::ReadRecorderRecord(record);
    return opened;
  }

  static constexpr const char* kRecorder = testing_support::kRecorder;
  testing_support::DrawingFolder folder;
};

// The blank, "&" and "$HOME" are what a shell would split at, act on or expand. If the link
// arrives unchanged, no shell has read it as part of a command.
constexpr const char* kLink = "http://www.example.com/plans/a b?x=1&y=$HOME";

struct ExecCase {
  const char* behaviour;
  std::string exec;  // as written in the desktop entry
  std::string link;
  // The file name the program was started under, which for a symlink is the link's name and not
  // the recorder's.
  const char* program;
  std::vector<std::string> arguments;  // {dir}, {link} expanded
  // The default is what Open sets up: FOO absent and X given. Only the rows whose Exec line goes
  // through `env` to change a variable need another value.
  std::map<std::string, std::string> environment = {{"FOO", "<unset>"}, {"X", "from-test"}};
};

// %u and %U give the link, %f and %F a local path, %c the entry's name as one argument, %k the
// entry's file and %% a percent sign. %i becomes two arguments, "--icon" and the icon. %d, %m and
// %n give nothing, so "--x=%n" arrives as "--x=". When the link is empty, an argument that carries
// its field code is dropped whole, "--url=%u" included.
TEST(DesktopFileAssociations, TheWholeExecLineStartsWithTheLinkAsOneArgument) {
  // The option alone has 310 characters, so the Exec line is far over 254, the length beyond which
  // ProgramFromCommand gives no program. Here the line must still start in full.
  const std::string long_option = "--profile=" + std::string(300, 'p');
  // Backslashes are undone twice, first as a text value of the file and then inside the quotes of
  // the Exec line. In the shell row, \\"\\$1\\" becomes \"\$1\" and then "$1", so sh runs the
  // recorder with its own first parameter in quotes; the word "sh" after the script fills $0 and
  // the link becomes $1. In the same way "back\\\\slash" ends as back\slash.
  const ExecCase cases[] = {
      {"a shell script given the link as its $1",
       R"(sh -c "{rec} \\"\\$1\\"" sh %u)",
       kLink,
       "argv_recorder",
       {"{link}"}},
      {"env removing a variable",
       "env -u X {rec} %u",
       kLink,
       "argv_recorder",
       {"{link}"},
       {{"FOO", "<unset>"}, {"X", "<unset>"}}},
      {"env setting a variable",
       "env FOO=1 {rec} %u",
       kLink,
       "argv_recorder",
       {"{link}"},
       {{"FOO", "1"}, {"X", "from-test"}}},
      {"a sandboxed application",
       "flatpak run org.example.Browser %u",
       kLink,
       "flatpak",
       {"run", "org.example.Browser", "{link}"}},
      {"an option before the link",
       "{rec} --new-window %u",
       kLink,
       "argv_recorder",
       {"--new-window", "{link}"}},
      {"a field code inside an argument",
       "{rec} --url=%u",
       kLink,
       "argv_recorder",
       {"--url={link}"}},
      {"icon, name and file of the entry",
       "{rec} %i %c %k %u",
       kLink,
       "argv_recorder",
       {"--icon", "web-browser", "Web Browser", "{dir}/data/applications/browser.desktop",
        "{link}"}},
      {"a percent sign",
       "{rec} --zoom=100%% %U",
       kLink,
       "argv_recorder",
       {"--zoom=100%", "{link}"}},
      {"quoted arguments with escapes",
       R"({rec} "two words" "say \\"hi\\"" "\\$HOME" "back\\\\slash" %u)",
       kLink,
       "argv_recorder",
       {"two words", "say \"hi\"", "$HOME", "back\\slash", "{link}"}},
      {"a program whose name holds .EXE",
       R"("{dir}/Program Files/Web/Browser.EXE" -url %u)",
       kLink,
       "Browser.EXE",
       {"-url", "{link}"}},
      {"an Exec line over 254 characters",
       "{rec} " + long_option + " %u",
       kLink,
       "argv_recorder",
       {long_option, "{link}"}},
      {"a program for files given a local file",
       "{rec} %f",
       "{dir}/page.html",
       "argv_recorder",
       {"{dir}/page.html"}},
      {"a program for files given a file:// link",
       "{rec} %F",
       "file://{dir}/page.html",
       "argv_recorder",
       {"{dir}/page.html"}},
      {"a program for files given a file:// link of this computer, escaped",
       "{rec} %f",
       "file://localhost{dir}/a%20b%25.html",
       "argv_recorder",
       {"{dir}/a b%.html"}},
      {"deprecated field codes are dropped",
       "{rec} %d %m --x=%n %u",
       kLink,
       "argv_recorder",
       {"--x=", "{link}"}},
      {"an empty link: the link's argument is left out",
       "{rec} --new-window %u",
       "",
       "argv_recorder",
       {"--new-window"}},
      {"an empty link: so is an argument carrying it",
       "{rec} --url=%u --new-window",
       "",
       "argv_recorder",
       {"--new-window"}},
      {"an empty link for an entry that takes none",
       "{rec} --new-window",
       "",
       "argv_recorder",
       {"--new-window"}},
  };
  for (const ExecCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    FakeDesktop desktop;
    // The blank in the folder's name and the capital ".EXE" must both survive: here the program is
    // taken as written, not lower-cased or cut at ".exe" as ProgramFromCommand does.
    fs::create_directories(desktop.folder.Path() / "Program Files/Web");
    fs::create_symlink(FakeDesktop::kRecorder,
                       desktop.folder.Path() / "Program Files/Web/Browser.EXE");
    // The row with the escaped link names "a b%.html", which is not created: turning a link into a
    // local path (%20 to a blank, %25 to "%", the host localhost dropped) does not need the file
    // to be there.
    desktop.Write("page.html", "<html></html>");
    desktop.Install("browser.desktop", c.exec);
    desktop.MakeDefault("browser.desktop");

    const Opened opened = desktop.Open(c.link);
    ASSERT_EQ(opened.error, "");
    ASSERT_TRUE(opened.recorded) << "the program did not run";
    std::vector<std::string> expected;
    for (const std::string& argument : c.arguments) {
      std::string text = desktop.Expand(argument);
      // Filled in after Expand, with the link expanded by itself; the 6 is the length of "{link}".
      // It may stand inside an argument, as in "--url={link}".
      if (auto at = text.find("{link}"); at != std::string::npos) {
        text.replace(at, 6, desktop.Expand(c.link));
      }
      expected.push_back(text);
    }
    EXPECT_EQ(opened.record.program, c.program);
    EXPECT_EQ(opened.record.arguments, expected);
    EXPECT_EQ(opened.record.environment, c.environment);
    // Open leaves a folder open without the close-on-exec flag, so a plain fork and exec would
    // hand it on. The recorder must find nothing beyond standard input, output and error.
    EXPECT_EQ(opened.record.descriptors, (std::vector<int>{0, 1, 2}))
        << "the program inherited descriptors";
  }
}

TEST(DesktopFileAssociations, AHostileLinkArrivesAsOneArgumentAndRunsNothing) {
  // Each link would leave the file "pwned" behind, or change how the program runs, if it were read
  // as shell text, run as a program or split into words. The last two begin with "-", to show that
  // they arrive as the link's own argument like the others.
  const char* links[] = {
      "; touch {dir}/pwned",
      "$(touch {dir}/pwned)",
      "`touch {dir}/pwned`",
      "x\" ; touch {dir}/pwned ; \"",
      "{dir}/payload.sh",
      "-e touch {dir}/pwned",
      "--help",
  };
  // In the first line a real shell stands between the launcher and the recorder and gets the link
  // as a parameter, not as part of its script. The other two start the recorder directly and
  // through `env`. Each line meets all seven links.
  const char* execs[] = {R"(sh -c "{rec} \\"\\$1\\"" sh %u)", "{rec} %u", "env {rec} %U"};
  for (const char* exec : execs) {
    for (const char* link : links) {
      SCOPED_TRACE(std::string(exec) + " with " + link);
      FakeDesktop desktop;
      desktop.Write("payload.sh", "#!/bin/sh\ntouch {dir}/pwned\n");
      // The script needs its execute permission; otherwise a launcher that ran the link
      // "{dir}/payload.sh" as a program would fail to do so and the sentinel file would prove
      // nothing.
      fs::permissions(desktop.folder.Path() / "payload.sh", fs::perms::owner_all);
      desktop.Install("browser.desktop", exec);
      desktop.MakeDefault("browser.desktop");
      const Opened opened = desktop.Open(link);
      ASSERT_EQ(opened.error, "");
      ASSERT_TRUE(opened.recorded);
      EXPECT_EQ(opened.record.program, "argv_recorder");
      // A single element, so "-e touch {dir}/pwned" has not been split at its blanks.
      EXPECT_EQ(opened.record.arguments, std::vector<std::string>{desktop.Expand(link)});
      EXPECT_FALSE(fs::exists(desktop.folder.Path() / "pwned")) << "the link ran";
    }
  }
}

TEST(DesktopFileAssociations, AProgramForAddressesGetsTheLinkExactlyAsStored) {
  // For %u nothing is decoded or tidied up: %20, %0A and %00 stay as escapes, "FILE:" keeps its
  // capitals, a closing slash stays, and a bare path does not become a file link. Only %f and %F
  // turn a link into a path.
  const char* links[] = {
      "file://otherhost/share/doc.txt",      "file://{dir}/a%20b%0Ac/", "file://{dir}/folder/",
      "FILE://localhost{dir}/page.html",     "file:{dir}/page.html",    "{dir}/page.html",
      "http://www.example.com/a%2Fb/?q=%00",
  };
  for (const char* link : links) {
    SCOPED_TRACE(link);
    FakeDesktop desktop;
    desktop.Write("page.html", "<html></html>");
    // Makes the link with the closing slash name a real folder, which must not change what the
    // program is given.
    fs::create_directories(desktop.folder.Path() / "folder");
    desktop.Install("browser.desktop", "{rec} %u");
    desktop.MakeDefault("browser.desktop");
    const Opened opened = desktop.Open(link);
    ASSERT_EQ(opened.error, "");
    ASSERT_TRUE(opened.recorded);
    EXPECT_EQ(opened.record.arguments, std::vector<std::string>{desktop.Expand(link)});
  }
}

struct MalformedCase {
  const char* behaviour;
  // nullptr in the rows that give a whole entry.
  const char* exec;  // as written in the file
  // A part of the message that must appear somewhere in it, so a row can name just the fault.
  std::string reason;
  const char* entry = nullptr;  // the whole entry instead, when given
};

// The desktop's choice with an entry that breaks the Desktop Entry rules:
// refused, naming the entry's file and the fault; nothing runs, so neither
// does any shell that would have read the link.
TEST(DesktopFileAssociations, AnEntryBreakingTheRulesIsRefusedAndRunsNothing) {
  // Words are counted from 1, the program being word 1, so in "sh -c '{rec} %u'" the single quote
  // is found in word 3. The file's own escapes are undone before the words are read: "\\n" reaches
  // the Exec rules as a backslash and "n", which is refused there, while "\q" already fails when
  // the file is read and so is reported with its line number.
  const MalformedCase cases[] = {
      {"a shell script in single quotes", "sh -c '{rec} %u'",
       "its Exec line \"sh -c '{rec} %u'\" is not valid: word 3 holds \"'\" outside quotes"},
      {"a field code inside a quoted argument", R"(sh -c "{rec} %u")",
       "its Exec line \"sh -c \"{rec} %u\"\" is not valid: the field code %u stands inside the "
       "quotes of word 3, where field codes may not be used"},
      {"a field code in quotes after text", R"(sh -c "touch {dir}/pwned; {rec} %U")",
       "the field code %U stands inside the quotes of word 3"},
      {"an unescaped $ inside quotes", R"(sh -c "{rec} $0" %u)",
       "\"$\" stands unescaped inside the quotes of word 3"},
      {"an unescaped backtick inside quotes", R"(sh -c "`touch {dir}/pwned`" sh %u)",
       "\"`\" stands unescaped inside the quotes of word 3"},
      {"a shell's semicolon outside quotes", "{rec} %u;touch {dir}/pwned",
       "word 2 holds \";\" outside quotes"},
      {"a pipe outside quotes", "{rec} %u | sh", "word 3 holds \"|\" outside quotes"},
      {"a backslash outside quotes", R"({rec} \\$HOME %u)", "word 2 holds \"\\\" outside quotes"},
      {"an escape that is none inside quotes", R"({rec} "\\n" %u)",
       "a backslash inside the quotes of word 2 is followed by \"n\""},
      {"text after a closing quote", R"({rec} "a"b %u)", "word 2 goes on after its closing quote"},
      {"a quote never closed", R"({rec} %u "unclosed)", "the quote of word 3 is never closed"},
      {"an unknown field code", "{rec} %x %u", "%x is no field code"},
      {"a lone percent sign at the end", "{rec} %u %", "the line ends in a lone %"},
      {"two link field codes", "{rec} %u %f", "it holds more than one of %f %F %u %U"},
      {"%U inside an argument", "{rec} --urls=%U",
       "%U stands inside word 2, where it may only be an argument of its own"},
      {"the link as the program", "%u --new-window", "its program is not plain text"},
      {"a program relative to the working folder", "bin/flatpak %u",
       "its program \"bin/flatpak\" is neither an absolute path nor a name to find in PATH"},
      {"an Exec line of blanks", "   ", "it names no program"},
      {"an escape that is none in the file", R"({rec} \q %u)",
       "its desktop entry cannot be used: line 5: \"\\q\" is no escape of a text value"},
      {"no Exec line", nullptr, "its desktop entry has no Exec line",
       "[Desktop Entry]\nType=Application\nName=Web Browser\n"},
      {"a second Exec line", nullptr,
       "its desktop entry cannot be used: line 4: the key Exec is given twice",
       "[Desktop Entry]\nType=Application\nExec={rec} %u\nExec=sh -c '{rec} %u'\n"},
      {"a line that is no key", nullptr,
       "its desktop entry cannot be used: line 3: the line is neither a key, a group nor a comment",
       "[Desktop Entry]\nType=Application\nExec {rec} %u\n"},
      {"keys before the entry's group", nullptr,
       "its desktop entry cannot be used: line 1: a key before the [Desktop Entry] group",
       "Exec={rec} %u\n[Desktop Entry]\nType=Application\nExec={rec} %u\n"},
      {"a Hidden value that is neither true nor false", nullptr,
       "its desktop entry cannot be used: line 4: Hidden is \"yes\", neither true nor false",
       "[Desktop Entry]\nType=Application\nExec={rec} %u\nHidden=yes\n"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    FakeDesktop desktop;
    // `exec` is a null pointer in these rows and must not reach Install, which would build a
    // string from it.
    if (c.entry != nullptr) {
      desktop.Write("data/applications/browser.desktop", c.entry);
    } else {
      desktop.Install("browser.desktop", c.exec);
    }
    desktop.MakeDefault("browser.desktop");
    // Anything a shell read of it would make the sentinel file.
    const Opened opened = desktop.Open("http://x/$(touch${IFS}{dir}/pwned)`touch {dir}/pwned`");
    // The error must name both the entry's id and its file. Unlike the errors for a usable entry,
    // it has no program to name, since the Exec line could not be taken apart.
    const std::string prefix =
        desktop.Expand("cannot start browser.desktop ({dir}/data/applications/browser.desktop): ");
    EXPECT_EQ(opened.error.substr(0, prefix.size()), prefix) << opened.error;
    EXPECT_NE(opened.error.find(desktop.Expand(c.reason)), std::string::npos) << opened.error;
    EXPECT_FALSE(opened.recorded) << "the program ran";
    // In the link ${IFS} gives a shell its blank, so the first command would work even where the
    // link was cut at blanks; either form would leave this file.
    EXPECT_FALSE(fs::exists(desktop.folder.Path() / "pwned")) << "a shell read the link";
  }
}

struct LookupCase {
  const char* behaviour;
  // Written after the two standard entries. MakeDefault is not used here, so these files are the
  // only settings the lookup has.
  std::vector<std::pair<std::string, std::string>> files;  // path, text
};

// An entry the user deleted: as if it were not there, with an Exec line
// that would record --hidden.
constexpr const char* kHiddenEntry =
    "[Desktop Entry]\nType=Application\nName=Hidden\nHidden=true\nExec={rec} --hidden %u\n";

// Each case installs "wanted.desktop" (which records --wanted) and
// "other.desktop", and settings under which the wanted one is the program.
TEST(DesktopFileAssociations, TheProgramIsFoundWhereTheDesktopWouldFindIt) {
  // The desktop's own list is "test-mimeapps.list", after the XDG_CURRENT_DESKTOP value "Test" in
  // lower case. A "-" in an id can stand for a folder: "vendor-wanted.desktop" is found as
  // vendor/wanted.desktop. Read the same way, "..-evil.desktop" would lead to data/evil.desktop,
  // above the applications folder; that file exists in the case and still must not be used, so the
  // next id in the list wins.
  const LookupCase cases[] = {
      {"a type listed only under [Added Associations]",
       {{"config/mimeapps.list", "[Added Associations]\ntext/html=wanted.desktop;\n"}}},
      {"a type only in the installed entries' cache",
       {{"data/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=wanted.desktop;\n"}}},
      {"the desktop's own list before the general one",
       {{"config/test-mimeapps.list", "[Default Applications]\ntext/html=wanted.desktop\n"},
        {"config/mimeapps.list", "[Default Applications]\ntext/html=other.desktop\n"}}},
      {"the user's list before the system's",
       {{"config/mimeapps.list", "[Default Applications]\ntext/html=wanted.desktop\n"},
        {"etc-xdg/mimeapps.list", "[Default Applications]\ntext/html=other.desktop\n"}}},
      {"a default that is not installed gives way to the next",
       {{"config/mimeapps.list", "[Default Applications]\ntext/html=gone.desktop;wanted.desktop\n"},
        {"etc-xdg/mimeapps.list", "[Default Applications]\ntext/html=other.desktop\n"}}},
      {"a removed association does not count",
       {{"config/mimeapps.list", "[Removed Associations]\ntext/html=other.desktop;\n"},
        {"usr-share/applications/mimeinfo.cache",
         "[MIME Cache]\ntext/html=other.desktop;wanted.desktop;\n"}}},
      {"a hidden default gives way to the next",
       {{"data/applications/hidden.desktop", kHiddenEntry},
        {"config/mimeapps.list",
         "[Default Applications]\ntext/html=hidden.desktop;wanted.desktop\n"}}},
      {"a user's hidden entry hides the system's entry of its id",
       {{"data/applications/other.desktop", kHiddenEntry},
        {"config/mimeapps.list", "[Default Applications]\ntext/html=other.desktop\n"},
        {"etc-xdg/mimeapps.list", "[Default Applications]\ntext/html=wanted.desktop\n"}}},
      {"a hidden entry does not count even with an Exec line that is not valid",
       {{"data/applications/hidden.desktop",
         "[Desktop Entry]\nType=Application\nName=H\nHidden=true\nExec=sh -c '{rec} %u'\n"},
        {"config/mimeapps.list",
         "[Default Applications]\ntext/html=hidden.desktop;wanted.desktop\n"}}},
      {"a hidden entry in the cache does not count",
       {{"usr-share/applications/hidden.desktop", kHiddenEntry},
        {"usr-share/applications/mimeinfo.cache",
         "[MIME Cache]\ntext/html=hidden.desktop;wanted.desktop;\n"}}},
      {"an entry in a subfolder is found by its id",
       {{"data/applications/vendor/wanted.desktop",
         "[Desktop Entry]\nType=Application\nName=W\nExec={rec} --wanted %u\n"},
        {"config/mimeapps.list", "[Default Applications]\ntext/html=vendor-wanted.desktop\n"}}},
      {"an id never names a file above the applications folder",
       {{"data/evil.desktop", "[Desktop Entry]\nType=Application\nName=E\nExec={rec} --evil %u\n"},
        {"config/mimeapps.list",
         "[Default Applications]\ntext/html=..-evil.desktop;wanted.desktop\n"}}},
      {"an entry whose TryExec is not installed does not count",
       {{"data/applications/tried.desktop",
         "[Desktop Entry]\nType=Application\nName=T\nTryExec={dir}/bin/not-installed\n"
         "Exec={rec} --tried %u\n"},
        {"config/mimeapps.list",
         "[Default Applications]\ntext/html=tried.desktop;wanted.desktop\n"}}},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    FakeDesktop desktop;
    // Both go to the system's folder, so that a case can put an entry of the same id in the user's
    // folder. A hidden other.desktop there takes the system's one out as well, and the lookup goes
    // on to the system's list, which names the wanted entry.
    desktop.Install("wanted.desktop", "{rec} --wanted %u", "usr-share/applications");
    desktop.Install("other.desktop", "{rec} --other %u", "usr-share/applications");
    for (const auto& [path, text] : c.files) desktop.Write(path, text);
    const Opened opened = desktop.Open(kLink);
    ASSERT_EQ(opened.error, "");
    ASSERT_TRUE(opened.recorded);
    // The first argument tells which entry ran: the others would record --other, --hidden, --evil
    // or --tried.
    EXPECT_EQ(opened.record.arguments, (std::vector<std::string>{"--wanted", kLink}));
  }
}

struct FailureCase {
  const char* behaviour;
  const char* exec;  // nullptr: no entry, no default
  std::string link;
  // Compared with the start of the message; what follows it is left open.
  std::string error;
  const char* extra = "";  // lines of the entry after its Exec line
};

TEST(DesktopFileAssociations, WhatCannotBeStartedIsAnErrorNamingIt) {
  // An entry whose program is missing or may not be executed does not count as installed, so the
  // answer is the same as with no entry at all, and so it is for a hidden one. The other rows have
  // a usable program, and their errors name it. With %f a link must turn into a plain local path:
  // another host, a fragment or an escaped line break rules that out, although %u would pass such
  // links on as they are.
  const FailureCase cases[] = {
      {"no program registered", nullptr, kLink,
       "no program is registered for .htm files (text/html)"},
      {"a default whose program is not installed", "{dir}/bin/not-installed %u", kLink,
       "no program is registered for .htm files (text/html)"},
      {"a default whose program may not be executed", "{dir}/bin/not-executable %u", kLink,
       "no program is registered for .htm files (text/html)"},
      {"a program for files given a web address", "{rec} %f", kLink,
       "cannot start browser.desktop (" + std::string(FakeDesktop::kRecorder) +
           "): it opens only local files, not \"" + kLink + "\""},
      {"an entry that takes no link", "{rec} --new-window", kLink,
       "cannot start browser.desktop (" + std::string(FakeDesktop::kRecorder) +
           "): its desktop entry takes no link (no %u or %f in its Exec line)"},
      {"a hidden default, alone", "{rec} %u", kLink,
       "no program is registered for .htm files (text/html)", "Hidden=true\n"},
      {"a program for files given a file on another host", "{rec} %f",
       "file://otherhost/share/doc.txt",
       "cannot start browser.desktop (" + std::string(FakeDesktop::kRecorder) +
           "): it opens only local files, not \"file://otherhost/share/doc.txt\" (it names a file "
           "on the host otherhost, not on this computer)"},
      {"a program for files given a file link with a fragment", "{rec} %f",
       "file://{dir}/page.html#top",
       "cannot start browser.desktop (" + std::string(FakeDesktop::kRecorder) +
           "): it opens only local files, not \"file://{dir}/page.html#top\" (it has a query or "
           "fragment, which is no part of a file name)"},
      {"a program for files given an escaped line break", "{rec} %f", "file://{dir}/a%0Ab",
       "cannot start browser.desktop (" + std::string(FakeDesktop::kRecorder) +
           "): it opens only local files, not \"file://{dir}/a%0Ab\" (it has an escaped control "
           "character)"},
      {"an entry that runs in a terminal", "{rec} %u", kLink,
       "cannot start browser.desktop (" + std::string(FakeDesktop::kRecorder) +
           "): its desktop entry asks for a terminal, which is not started for a link",
       "Terminal=true\n"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    FakeDesktop desktop;
    desktop.Write("bin/not-executable", "#!/bin/sh\n");
    // Readable and writable but without the execute permission: the file is there, which sets this
    // row apart from the one where it is missing.
    fs::permissions(desktop.folder.Path() / "bin/not-executable",
                    fs::perms::owner_read | fs::perms::owner_write);
    // Without an entry and a default the desktop has no settings at all, as on a fresh account.
    if (c.exec != nullptr) {
      desktop.Install("browser.desktop", c.exec, "data/applications", c.extra);
      desktop.MakeDefault("browser.desktop");
    }
    const Opened opened = desktop.Open(c.link);
    EXPECT_EQ(opened.error.substr(0, desktop.Expand(c.error).size()), desktop.Expand(c.error))
        << opened.error;
    // Open returns early on an error and does not wait for a record, so `recorded` would say
    // nothing here; the file itself is looked for.
    EXPECT_FALSE(fs::exists(desktop.folder.Path() / "record")) << "a program ran";
  }
}

TEST(DesktopFileAssociations, WebPageExtensionsHaveTheirTypeInAnyCase) {
  EXPECT_EQ(MimeTypeOfExtension(".htm"), "text/html");
  EXPECT_EQ(MimeTypeOfExtension(".HTML"), "text/html");
  // An extension without a known type gives no value, which a caller must check before using the
  // type.
  EXPECT_EQ(MimeTypeOfExtension(".tsq"), std::nullopt);
}

}  // namespace
