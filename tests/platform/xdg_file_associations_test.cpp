// The desktop's default program for web pages, read from a fake XDG tree
// in a temporary folder: the machine's own settings are never read.
#include "platform/posix/xdg_file_associations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "support/drawing_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::posix::CommandOfExecLine;
using platform::posix::XdgFileAssociations;

// A file system below a temporary folder and an environment of our own.
class FakeDesktop {
 public:
  // HOME is the one variable that is set from the start, so the user's folders lie below
  // /home/user until a test sets an XDG variable.
  FakeDesktop() { environment["HOME"] = "/home/user"; }

  // Puts an absolute path such as /etc/xdg/mimeapps.list below the temporary folder.
  // relative_path() takes off the leading slash; without that, the / operator would discard the
  // folder and the test would write to the machine's real path.
  void Write(const std::string& path, const std::string& text) {
    fs::path file = folder.Path() / fs::path(path).relative_path();
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a lookup can read it.
    std::ofstream(file, std::ios::binary) << text;
  }
  void Remove(const std::string& path) {
    fs::remove(folder.Path() / fs::path(path).relative_path());
  }

  // A desktop entry whose Exec line is `exec`.
  void Install(const std::string& path, const std::string& exec) {
    Write(path, "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + exec + "\n");
  }
  // Replaces the whole list file. The entries are written as given, so one call can name several
  // ids separated by semicolons.
  void Defaults(const std::string& list, const std::string& html_entries) {
    Write(list, "[Default Applications]\ntext/html=" + html_entries + "\n");
  }

  // Builds a new XdgFileAssociations for each question, so changes to files and variables between
  // two calls take effect whatever the object may keep. The temporary folder goes in as the root
  // below which the absolute paths are looked up.
  std::optional<std::string> CommandFor(const std::string& extension) {
    XdgFileAssociations associations(
        [this](const std::string& name) -> std::optional<std::string> {
          auto found = environment.find(name);
          // Unset, as opposed to empty: this is what makes the default folders apply.
          if (found == environment.end()) return std::nullopt;
          return found->second;
        },
        folder.Path().string());
    return associations.OpenCommandFor(extension);
  }

  testing_support::DrawingFolder folder;
  std::map<std::string, std::string> environment;
};

// Ends in a slash because file names are appended to it as text.
constexpr const char* kSystemApps = "/usr/share/applications/";

TEST(XdgFileAssociations, TheUsersDefaultForWebPagesGivesItsExecLine) {
  FakeDesktop desktop;
  desktop.Install(std::string(kSystemApps) + "browser.desktop", "/usr/bin/browser %u");
  desktop.Defaults("/home/user/.config/mimeapps.list", "browser.desktop");
  EXPECT_EQ(desktop.CommandFor(".htm"), "/usr/bin/browser");
  // The extension is compared without regard to case.
  EXPECT_EQ(desktop.CommandFor(".HTML"), "/usr/bin/browser");
  // A default browser exists, but an extension that is no web page gets no command from it.
  EXPECT_EQ(desktop.CommandFor(".tsq"), std::nullopt);
}

// Each list names a program of its own, so the answer tells which list decided. At i = 0 app0 must
// answer; then its list is removed and app1 has to take over, and so on until no list is left and
// there is no command.
TEST(XdgFileAssociations, ListsAreConsultedInTheirOrderOfPrecedence) {
  FakeDesktop desktop;
  // The names are lower-cased to form gnome-mimeapps.list and ubuntu-mimeapps.list, which come
  // before the plain mimeapps.list of the same folder.
  desktop.environment["XDG_CURRENT_DESKTOP"] = "Ubuntu:GNOME";
  // From the most to the least important, each naming its own program.
  const std::string lists[] = {
      "/home/user/.config/gnome-mimeapps.list",
      "/home/user/.config/mimeapps.list",
      "/etc/xdg/ubuntu-mimeapps.list",
      "/etc/xdg/mimeapps.list",
      "/home/user/.local/share/applications/mimeapps.list",
      "/home/user/.local/share/applications/defaults.list",
      "/usr/local/share/applications/mimeapps.list",
      "/usr/share/applications/mimeapps.list",
      "/usr/share/applications/defaults.list",
  };
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    std::string id = "app" + std::to_string(i) + ".desktop";
    // All the programs go into one folder, so only the lists can make the difference.
    desktop.Install(kSystemApps + id, "/usr/bin/app" + std::to_string(i) + " %U");
    desktop.Defaults(lists[i], id);
  }
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    SCOPED_TRACE(lists[i]);
    EXPECT_EQ(desktop.CommandFor(".htm"), "/usr/bin/app" + std::to_string(i));
    desktop.Remove(lists[i]);
  }
  EXPECT_EQ(desktop.CommandFor(".htm"), std::nullopt);
}

TEST(XdgFileAssociations, TheFirstInstalledApplicationOfTheFirstListThatHasOneWins) {
  FakeDesktop desktop;
  desktop.Install(std::string(kSystemApps) + "second.desktop", "/usr/bin/second");
  desktop.Install(std::string(kSystemApps) + "third.desktop", "/usr/bin/third");
  desktop.Write(std::string(kSystemApps) + "hidden.desktop",
                "[Desktop Entry]\nExec=/usr/bin/hidden\nHidden=true\n");
  desktop.Write(std::string(kSystemApps) + "noexec.desktop", "[Desktop Entry]\nName=No exec\n");
  // Nothing of the user's list is installed, so the system's list decides.
  desktop.Defaults("/home/user/.config/mimeapps.list", "gone.desktop;");
  // Three ids are passed over before second.desktop: one is hidden, one has no Exec line and one
  // is not installed. The blanks around the ids do not count.
  desktop.Defaults("/etc/xdg/mimeapps.list",
                   " hidden.desktop ; noexec.desktop;gone.desktop;second.desktop;third.desktop;");
  EXPECT_EQ(desktop.CommandFor(".htm"), "/usr/bin/second");
}

TEST(XdgFileAssociations, TheEnvironmentMovesTheFolders) {
  FakeDesktop desktop;
  desktop.environment["XDG_CONFIG_HOME"] = "/cfg";
  // The relative folder is skipped and the search goes on with the next one.
  desktop.environment["XDG_CONFIG_DIRS"] = "relative/ignored:/sys-cfg";
  desktop.environment["XDG_DATA_HOME"] = "/data";
  desktop.environment["XDG_DATA_DIRS"] = "/d1:/d2";
  // The default places are not read when the variables name others.
  desktop.Install(std::string(kSystemApps) + "default.desktop", "/usr/bin/default");
  desktop.Defaults("/home/user/.config/mimeapps.list", "default.desktop");
  EXPECT_EQ(desktop.CommandFor(".htm"), std::nullopt);

  // /d2 is the second data folder and /d1 does not exist, so a missing folder must not end the
  // search.
  desktop.Install("/d2/applications/moved.desktop", "/usr/bin/moved");
  desktop.Defaults("/sys-cfg/mimeapps.list", "moved.desktop");
  EXPECT_EQ(desktop.CommandFor(".htm"), "/usr/bin/moved");
  // The system's list and program stay in place, so the change of answer comes from the user's
  // /cfg going before /sys-cfg.
  desktop.Install("/data/applications/mine.desktop", "/usr/bin/mine");
  desktop.Defaults("/cfg/mimeapps.list", "mine.desktop");
  EXPECT_EQ(desktop.CommandFor(".htm"), "/usr/bin/mine");
}

TEST(XdgFileAssociations, TheEarliestApplicationsFolderHoldingAnEntryDecides) {
  FakeDesktop desktop;
  // web.desktop is not installed yet; it is there to be fallen back on once the first id is given
  // up.
  desktop.Defaults("/home/user/.config/mimeapps.list", "kde-browser.desktop;web.desktop");
  // The id names a file in a subfolder ("kde-browser" is kde/browser).
  desktop.Install(std::string(kSystemApps) + "kde/browser.desktop", "/usr/bin/kde-browser");
  EXPECT_EQ(desktop.CommandFor(".htm"), "/usr/bin/kde-browser");
  // The user's own entry of that id hides the system's, even when hidden.
  desktop.Write("/home/user/.local/share/applications/kde-browser.desktop",
                "[Desktop Entry]\nHidden=true\n");
  desktop.Install(std::string(kSystemApps) + "web.desktop", "/usr/bin/web");
  // If the hidden entry were merely skipped, the system's kde/browser.desktop would still answer.
  // Getting the second id shows that the search for the first one ended at the user's entry.
  EXPECT_EQ(desktop.CommandFor(".htm"), "/usr/bin/web");
}

TEST(XdgFileAssociations, OnlyTheDesktopEntryGroupsExecLineCounts) {
  FakeDesktop desktop;
  // A translated Exec[de] stands before the plain Exec and another group's Exec after it, so
  // taking either the first or the last line that starts with Exec would give the wrong program.
  desktop.Write(std::string(kSystemApps) + "browser.desktop",
                "# comment\n[Desktop Entry]\nExec[de]=/usr/bin/german\nName=Browser\n"
                "Exec = \"/opt/Web Browser/run\" %u \n\n"
                "[Desktop Action private]\nExec=/usr/bin/private\n");
  desktop.Write("/home/user/.config/mimeapps.list",
                "[Added Associations]\ntext/html=other.desktop\n"
                "[Default Applications]\ntext/plain=other.desktop\ntext/html=browser.desktop\n");
  // The quotes stay, since without them the command would split at the blank in the path.
  EXPECT_EQ(desktop.CommandFor(".htm"), "\"/opt/Web Browser/run\"");
}

// One Exec value and the command expected from it, nullopt where no program remains.
struct ExecCase {
  const char* behaviour;
  std::string exec;
  std::optional<std::string> command;
};

// The command is put together again from its arguments, with quotes only around one that is empty
// or holds a blank: "/opt/a\\b/run" comes out bare, while "/opt/Web Browser/run" keeps its quotes.
TEST(CommandOfExecLine, UndoesQuotingAndEscapesAndDropsFieldCodes) {
  // A leading env goes together with its assignments if a program follows them. With an option
  // such as -u, or with no program behind the assignments, the line stays as it is.
  const ExecCase cases[] = {
      {"a field code goes", "browser %u", "browser"},
      {"every kind of field code goes", "run %f %F %u %U %d %D %n %N %i %c %k %v %m --x",
       "run --x"},
      {"quotes keep a blank program whole", "\"/opt/Web Browser/run\" --new-window %U",
       "\"/opt/Web Browser/run\" --new-window"},
      {"inside quotes, backslash escapes a quote, a dollar and itself",
       R"("/opt/a\\b/run" "a \"q\" \$x")", R"(/opt/a\b/run "a "q" $x")"},
      {"the string escape \\s is a blank, which quotes keep in the argument",
       R"("/opt/My\sBrowser/run" %f)", "\"/opt/My Browser/run\""},
      {"unquoted, a blank from \\s separates", R"(/opt/My\sBrowser/run)", "/opt/My Browser/run"},
      {"%% is a percent sign", "run --title=100%% %u", "run --title=100%"},
      {"an empty quoted argument stays", "run \"\" %u", "run \"\""},
      {"env and its assignments go", "env GDK_BACKEND=x11 MOZ_A=1 /usr/bin/browser %u",
       "/usr/bin/browser"},
      {"env with options of its own stays", "/usr/bin/env -u X /usr/bin/browser",
       "/usr/bin/env -u X /usr/bin/browser"},
      {"only field codes: no program", "%u", std::nullopt},
      {"nothing at all", "", std::nullopt},
      {"env alone", "env A=1", "env A=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    EXPECT_EQ(CommandOfExecLine(c.exec), c.command);
  }
}

}  // namespace
