// SPDX-License-Identifier: Apache-2.0
#pragma once
// The desktop's programs for file types, found by the XDG rules for desktop
// entries and default applications, and started from the entry's Exec line
// without a shell, so that a link opens in what the user's desktop would
// open it in.
#include <memory>
#include <optional>
#include <string>

#include "platform/processes.h"
#include "services/posix_processes.h"

namespace platform::services {

// The MIME type of a file extension with its dot (".htm" gives
// "text/html"), from a small table of the types the command asks for; the
// extension's letter case does not matter. Nothing for other extensions.
std::optional<std::string> MimeTypeOfExtension(const std::string& extension);

// The desktop's default application for files of `extension`: its desktop
// entry's id ("browser.desktop") and the program its Exec line starts
// (its first argument, as written).
struct DesktopApplication {
  std::string id;
  std::string program;
};
// Nothing when the extension has no known type or no application is
// registered for it. Throws std::runtime_error naming the entry and the
// reason when the application's entry cannot be used as it is written.
std::optional<DesktopApplication> DefaultApplicationFor(const std::string& extension);

class DesktopFileAssociations : public FileAssociations {
 public:
  // Starts programs through `processes`; the system's by default.
  DesktopFileAssociations() : own_processes_(SystemProcesses()), processes_(*own_processes_) {}
  explicit DesktopFileAssociations(Processes& processes) : processes_(processes) {}

  // The application: the default for the extension's MIME type as the
  // mimeapps.list files give it (mime_applications.h), read afresh on every
  // call. An entry counts when it is found by its id in the first
  // applications folder holding that id, is not hidden (a hidden entry
  // also hides the entries of its id below it), is an application, and
  // its TryExec and its program are found; an entry that cannot be read,
  // is not well formed, has no Exec line or an Exec line that is not valid
  // (exec_line.h) counts and is refused, naming its file and the reason.
  // The start: the Exec line's program with its arguments; %u %U give the
  // link exactly as stored, %f %F the file a local link names (an absolute
  // path, a file:// link of this computer), %i the icon option, %c the
  // entry's name, %k its file, %% a percent sign. An empty link starts the
  // program without the arguments that carry the link. No shell runs, the
  // program is not this process's child, and it gets none of this
  // process's descriptors but the standard ones.
  // Throws std::runtime_error naming the type when no application is
  // registered, naming the application when it cannot take the link or
  // cannot be started.
  void OpenWithRegisteredProgram(const std::string& extension, const std::string& link) override;

 private:
  std::unique_ptr<Processes> own_processes_;
  Processes& processes_;
};

}  // namespace platform::services
