#pragma once
// The desktop's programs for file types, found and started by GIO, the
// desktop's own implementation of the Desktop Entry and MIME Applications
// rules, so that a link opens in what the user's desktop would open it in.
#include <optional>
#include <string>

#include "platform/processes.h"

namespace platform::posix {

// The MIME type of a file extension with its dot (".htm" gives
// "text/html"), from a small table of the types the command asks for; the
// extension's letter case does not matter. Nothing for other extensions.
std::optional<std::string> MimeTypeOfExtension(const std::string& extension);

// The desktop's default application for files of `extension`: its desktop
// entry's id ("browser.desktop") and the program its Exec line starts
// (the first word, found in PATH).
struct DesktopApplication {
  std::string id;
  std::string program;
};
// Nothing when the extension has no known type or no application is
// registered for it.
std::optional<DesktopApplication> DefaultApplicationFor(const std::string& extension);

class DesktopFileAssociations : public FileAssociations {
 public:
  // The application: the default for the extension's MIME type as the
  // mimeapps.list files give it ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS,
  // $XDG_DATA_HOME/applications, $XDG_DATA_DIRS/applications, each
  // folder's $XDG_CURRENT_DESKTOP lists first), [Default Applications]
  // before [Added Associations], then the installed entries' mimeinfo.cache;
  // removed associations, hidden entries and entries whose program is not
  // installed do not count. GIO reads the folders once per process.
  // The start: the entry's whole Exec line with its quoting and escapes;
  // %u %U give the link as one argument, %f %F too when it names a local
  // file (a file:// link or an absolute path), %i the icon option, %c the
  // entry's name, %k its file, %% a percent sign. No shell runs, the
  // program is not this process's child, and it gets none of this
  // process's descriptors but the standard ones.
  // Throws std::runtime_error naming the type when no application is
  // registered, naming the application when it cannot take the link or
  // cannot be started.
  void OpenWithRegisteredProgram(const std::string& extension, const std::string& link) override;
};

}  // namespace platform::posix
