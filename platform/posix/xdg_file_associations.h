#pragma once
// The desktop's default programs for file types, from the XDG settings: the
// MIME type of the extension, its default application in the mimeapps.list
// files, and that application's Exec line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"

namespace platform::posix {

// The MIME type of a file extension with its dot (".htm" gives
// "text/html"), from a small table of the types the command asks for; the
// extension's letter case does not matter. Nothing for other extensions.
std::optional<std::string> MimeTypeOfExtension(const std::string& extension);

// The command line of a desktop entry's Exec value, with the desktop
// entry's escapes and quoting undone and its field codes (%u, %U, %f, %F,
// ...) removed: the arguments joined by blanks, each one that holds a
// blank or is empty in double quotes. A leading "env NAME=VALUE ..." is
// dropped, so the first word is the program env would run. Nothing when no
// program is left.
std::optional<std::string> CommandOfExecLine(const std::string& exec);

class XdgFileAssociations : public FileAssociations {
 public:
  // Reads one environment variable; nothing when it is not set.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;
  // The process's own environment.
  static std::optional<std::string> ProcessEnvironment(const std::string& name);

  // `environment` gives HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS,
  // XDG_DATA_HOME, XDG_DATA_DIRS and XDG_CURRENT_DESKTOP; every path is
  // read below `root` ("/" for the machine's own file system, a test's
  // folder for a fake tree).
  explicit XdgFileAssociations(Environment environment = ProcessEnvironment,
                               std::string root = "/");

  // The command line of the desktop's default application for the
  // extension's MIME type. The mimeapps.list files are read in the order of
  // precedence: $XDG_CONFIG_HOME (default ~/.config), each of
  // $XDG_CONFIG_DIRS (default /etc/xdg), $XDG_DATA_HOME/applications
  // (default ~/.local/share/applications) and each of
  // $XDG_DATA_DIRS/applications (default /usr/local/share:/usr/share), in
  // each folder the desktop-specific lists of $XDG_CURRENT_DESKTOP
  // ("gnome-mimeapps.list") before mimeapps.list, and in the applications
  // folders the older defaults.list after it. The first application
  // named by [Default Applications] whose desktop entry is installed in an
  // applications folder, not hidden, and has an Exec line decides: the
  // first such in the first file that lists one, in the file's order. The
  // result is that Exec line as CommandOfExecLine gives it. Nothing when no
  // file names such an application or the extension has no known type;
  // files that cannot be read count as absent.
  std::optional<std::string> OpenCommandFor(const std::string& extension) override;

  // The mimeapps.list files in the order of precedence, and the folders in
  // which desktop entries are installed, as full paths below the root.
  std::vector<std::string> MimeAppsLists() const;
  std::vector<std::string> ApplicationFolders() const;

 private:
  std::string Variable(const std::string& name) const;
  std::string Home() const;
  std::string ConfigHome() const;
  std::string DataHome() const;
  std::vector<std::string> ConfigDirs() const;
  std::vector<std::string> DataDirs() const;
  std::string Rooted(const std::string& path) const;
  std::optional<std::string> ExecOfDesktopId(const std::string& id) const;

  Environment environment_;
  std::string root_;
};

}  // namespace platform::posix
