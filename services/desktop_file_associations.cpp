// SPDX-License-Identifier: Apache-2.0
#include "services/desktop_file_associations.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "services/desktop_entry.h"
#include "services/exec_line.h"
#include "services/mime_applications.h"
#include "services/posix_locale.h"

namespace platform::services {

namespace {

// Finds the desktop's program for a file extension and starts it with a link. The extension gives
// a MIME type, and DefaultFor judges the candidates that ApplicationFor offers for it, loading
// each one and asking Installed whether it counts. An entry that is broken still counts and comes
// back with its fault set, which both public functions throw. Once that check is passed, exec
// holds a value, and the later steps depend on it. OpenWithRegisteredProgram then fills in the
// Exec line and starts the command.
std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string TypeOf(const std::string& extension) {
  std::optional<std::string> type = MimeTypeOfExtension(extension);
  if (!type) throw std::runtime_error("no program is registered for " + extension + " files");
  return *type;
}

// The application a lookup landed on. An entry that is there but cannot be
// used as it is written (`fault`) is still the desktop's choice: it is
// refused with the reason, and no other program is taken in its place.
struct Application {
  std::string id;
  std::string file;
  DesktopEntry entry;
  bool read = false;  // whether the file was read as a desktop entry
  std::optional<ExecLine> exec;
  std::string fault;  // why the entry cannot start, "" when it can

  std::string Named(const std::string& detail) const { return id + " (" + detail + ")"; }
};

// Each step needs the one before it, and the first to fail sets the fault and ends the work. An
// application that was read but has no exec therefore has a missing or invalid Exec line, and
// Installed relies on that.
Application Load(const std::string& id, const std::string& file) {
  Application application{id, file, {}, false, std::nullopt, ""};
  try {
    application.entry = ReadDesktopEntry(file, PosixLocale().MessageLocaleName());
    application.read = true;
  } catch (const std::runtime_error& error) {
    application.fault = std::string("its desktop entry cannot be used: ") + error.what();
    return application;
  }
  if (!application.entry.exec) {
    application.fault = "its desktop entry has no Exec line";
    return application;
  }
  try {
    application.exec = ParseExecLine(*application.entry.exec);
  } catch (const std::invalid_argument& error) {
    application.fault =
        "its Exec line \"" + *application.entry.exec + "\" is not valid: " + error.what();
  }
  return application;
}

// Whether the entry counts as installed: there, not hidden, an
// application, with its TryExec and its program found. An entry that cannot
// be read, or whose Exec line is not valid, counts, to be refused with the
// reason; a hidden one never does.
bool Installed(const Application& application) {
  // This has to come first: an entry that was not read has an empty type, and the next test would
  // pass over it instead of letting it be refused with its reason.
  if (!application.read) return true;
  const DesktopEntry& entry = application.entry;
  if (entry.hidden || entry.type != "Application") return false;
  // Standing after the test above, this lets a hidden entry with a bad Exec line be passed over,
  // not refused.
  if (!application.exec) return true;
  // TryExec may be an absolute path or a bare name. A relative path such as "bin/tool" does not
  // count, even if FindProgram finds it.
  if (!entry.try_exec.empty() &&
      (!FindProgram(entry.try_exec) ||
       (entry.try_exec.front() != '/' && entry.try_exec.find('/') != std::string::npos))) {
    return false;
  }
  return FindProgram(application.exec->Program()).has_value();
}

std::optional<Application> DefaultFor(const std::string& type) {
  const XdgFolders folders = XdgFoldersFromEnvironment();
  std::optional<Application> chosen;
  // The callback's answer accepts or rejects a candidate: an id without an entry file and an entry
  // that is not installed are both rejected. Installed is asked before the move, which empties the
  // local application.
  ApplicationFor(folders, type, [&](const std::string& id) {
    const std::optional<std::string> file = FindDesktopEntry(folders, id);
    if (!file) return false;
    Application application = Load(id, *file);
    if (!Installed(application)) return false;
    chosen = std::move(application);
    return true;
  });
  return chosen;
}

// What the link code of the entry stands for.
std::string LinkFor(const Application& application, const std::string& link) {
  // The caller has made sure that there is an exec and that its link code is not 0, so a code
  // other than u and U is f or F here.
  const char code = application.exec->link_code;
  if (code == 'u' || code == 'U') return link;
  try {
    return LocalFileOfLink(link);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error("cannot start " + application.Named(application.exec->Program()) +
                             ": it opens only local files, not \"" + link + "\" (" + error.what() +
                             ")");
  }
}

}  // namespace

std::optional<std::string> MimeTypeOfExtension(const std::string& extension) {
  struct Entry {
    std::string_view extension;
    std::string_view type;
  };
  static constexpr Entry kTypes[] = {
      {".htm", "text/html"},  {".html", "text/html"},      {".xhtml", "application/xhtml+xml"},
      {".txt", "text/plain"}, {".pdf", "application/pdf"},
  };
  // The table is in lower case, so ".HTM" has to be lowered to match. The dot is part of the
  // match: "htm" finds nothing.
  std::string lower = LowerCased(extension);
  for (const Entry& entry : kTypes) {
    if (entry.extension == lower) return std::string(entry.type);
  }
  return std::nullopt;
}

// An unknown type or no application gives nothing, but a chosen application with a fault throws,
// so callers have to handle both outcomes. The terminal flag is not looked at here; it matters
// only for a start.
std::optional<DesktopApplication> DefaultApplicationFor(const std::string& extension) {
  std::optional<std::string> type = MimeTypeOfExtension(extension);
  if (!type) return std::nullopt;
  std::optional<Application> application = DefaultFor(*type);
  if (!application) return std::nullopt;
  if (!application->fault.empty()) {
    throw std::runtime_error("cannot start " + application->Named(application->file) + ": " +
                             application->fault);
  }
  return DesktopApplication{application->id, application->exec->Program()};
}

void DesktopFileAssociations::OpenWithRegisteredProgram(const std::string& extension,
                                                        const std::string& link) {
  const std::string type = TypeOf(extension);
  std::optional<Application> application = DefaultFor(type);
  if (!application) {
    throw std::runtime_error("no program is registered for " + extension + " files (" + type + ")");
  }
  if (!application->fault.empty()) {
    throw std::runtime_error("cannot start " + application->Named(application->file) + ": " +
                             application->fault);
  }
  const std::string program = application->exec->Program();
  // Refused before the link is looked at, so this reason is given even if the link would not suit
  // the program either.
  if (application->entry.terminal) {
    throw std::runtime_error("cannot start " + application->Named(program) +
                             ": its desktop entry asks for a terminal, which is not started "
                             "for a link");
  }
  ExecValues values;
  // An empty link skips both link checks, and ExpandExecLine leaves out the argument that would
  // carry it.
  values.has_link = !link.empty();
  if (values.has_link) {
    // Without a link code the program would start but the link would be lost, so the start is
    // refused.
    if (application->exec->link_code == 0) {
      throw std::runtime_error("cannot start " + application->Named(program) +
                               ": its desktop entry takes no link (no %u or %f in its Exec line)");
    }
    values.link = LinkFor(*application, link);
  }
  values.icon = application->entry.icon;
  values.name = application->entry.name;
  values.entry_file = application->file;
  std::vector<std::string> command = ExpandExecLine(*application->exec, values);
  // The first argument of a parsed Exec line is plain text and is kept on expansion, so the
  // command is not empty and begin() + 1 is valid even for a program without arguments.
  const std::vector<std::string> arguments(command.begin() + 1, command.end());
  try {
    // A failed start is thrown again with the application's id and program in front, so the
    // message tells whose start failed.
    processes_.Start(command.front(), arguments);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("cannot start " + application->Named(program) + ": " + error.what());
  }
}

}  // namespace platform::services
