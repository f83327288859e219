/*
 * Finds the command that opens a file type by following the desktop's own settings. An extension
 * becomes a MIME type, the mimeapps lists are searched in order of precedence for its default
 * desktop ids, and each id is resolved to an installed entry whose Exec line is reduced to a plain
 * command. The first id that yields a command wins, and a failure at one step moves on to the next
 * candidate. Folders come from environment variables through a replaceable function, and a root
 * folder can be put before them. Nothing is cached, so each query reads the files again.
 */
#include "platform/posix/xdg_file_associations.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace platform::posix {

namespace {

namespace fs = std::filesystem;

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(kBlanks);
  return text.substr(begin, end - begin + 1);
}

// Gives at least one part and keeps empty ones: "a;b;" splits into "a", "b" and "". Callers skip
// the empty parts themselves.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (true) {
    std::size_t at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

// The value of `key` in the group `group` of a desktop-entry style file
// (desktop entries, mimeapps.list): the first such line, blanks around "="
// ignored. Localised keys ("Exec[de]") are other keys.
std::optional<std::string> ValueOf(const std::string& text, std::string_view group,
                                   std::string_view key) {
  // Lines before the first group header belong to no group and are ignored.
  bool in_group = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    if (content.front() == '[') {
      // Any line starting with '[' ends the current group, even one without its closing bracket,
      // so keys below a damaged header are not credited to the group before it.
      in_group = content.size() >= 2 && content.back() == ']' &&
                 content.substr(1, content.size() - 2) == group;
      continue;
    }
    if (!in_group) continue;
    std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) continue;
    // Compares the whole name, so "Exec[de]" does not match "Exec". The first match is returned
    // even when its value is empty.
    if (Trimmed(content.substr(0, equals)) == key) {
      return std::string(Trimmed(content.substr(equals + 1)));
    }
  }
  return std::nullopt;
}

// Undoes the escapes of a desktop entry's string values (\s, \n, \t, \r,
// \\). Other backslash pairs stay for the Exec quoting to read.
std::string UnescapedValue(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A single backslash at the very end has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    char next = value[++i];
    switch (next) {
      case 's':
        text += ' ';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        // Keeps both characters, so that an escaped quote or dollar sign still reaches
        // ExecArguments with its backslash.
        text += '\\';
        text += next;
    }
  }
  return text;
}

// An argument with the two facts that let CommandOfExecLine tell an empty text left by a field
// code from an empty text written as "".
struct ExecArgument {
  std::string text;
  bool quoted = false;
  bool had_field_code = false;
};

// Splits an Exec value into its arguments: blanks separate them, double
// quotes group, and inside quotes a backslash escapes ", `, $ and itself.
std::vector<ExecArgument> ExecArguments(const std::string& exec) {
  std::vector<ExecArgument> arguments;
  // Unset between arguments, so a run of blanks separates without producing empty arguments.
  std::optional<ExecArgument> current;
  bool in_quotes = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    if (!in_quotes && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (current) arguments.push_back(std::move(*current));
      current.reset();
      continue;
    }
    // Must come before the quote test: a bare "" adds no characters, but still has to count as an
    // argument.
    if (!current) current.emplace();
    if (c == '"') {
      // Quotes only switch the mode and do not end the argument, so a"b c"d is the single argument
      // "ab cd".
      in_quotes = !in_quotes;
      current->quoted = true;
      continue;
    }
    if (in_quotes && c == '\\' && i + 1 < exec.size() &&
        std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
      current->text += exec[++i];
      continue;
    }
    if (!in_quotes && c == '%' && i + 1 < exec.size()) {
      char code = exec[i + 1];
      if (code == '%') {
        current->text += '%';
        ++i;
        continue;
      }
      // The code is removed and the text around it stays: "--url=%u" becomes "--url=". A letter
      // not in this list keeps its percent sign, and inside quotes a percent sign is ordinary
      // text.
      if (std::string_view("fFuUdDnNickvm").find(code) != std::string_view::npos) {
        current->had_field_code = true;
        ++i;
        continue;
      }
    }
    current->text += c;
  }
  // The last argument has no blank after it to push it. One with an unclosed quote is kept as
  // well.
  if (current) arguments.push_back(std::move(*current));
  return arguments;
}

bool IsAssignment(const std::string& argument) {
  std::size_t equals = argument.find('=');
  // "=x" has no name and "viewer" has no equals sign, so neither is an assignment. A path such as
  // "/a=b" fails on its slash in the loop below.
  if (equals == 0 || equals == std::string::npos) return false;
  for (std::size_t i = 0; i < equals; ++i) {
    char c = argument[i];
    bool name_char =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!name_char) return false;
  }
  return true;
}

std::string FileNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Absolute entries of a colon-separated list of folders (relative ones are
// invalid there and skipped), or `fallback` when the list names none.
std::vector<std::string> FolderList(const std::string& list, const std::string& fallback) {
  std::vector<std::string> folders;
  for (std::string& folder : Split(list, ':')) {
    if (!folder.empty() && folder.front() == '/') folders.push_back(std::move(folder));
  }
  // The fallback is passed on with an empty fallback of its own, so the recursion ends after one
  // step.
  if (folders.empty() && !fallback.empty()) return FolderList(fallback, {});
  return folders;
}

// With the error code, a missing or unreachable path simply gives false instead of throwing.
bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The file of desktop id `id` in the applications folder `folder`: the id
// itself, or, since an entry in a subfolder has an id with "-" for "/"
// ("kde-browser.desktop" for kde/browser.desktop), a subfolder named by a
// prefix of the id and the rest of the id in it.
std::optional<std::string> DesktopFileIn(const std::string& folder, const std::string& id) {
  std::string direct = folder + "/" + id;
  if (IsFile(direct)) return direct;
  // Every dash may stand for a slash: "a-b-c.desktop" is tried as "b-c.desktop" in a, then as
  // "c.desktop" in a-b. The recursion covers deeper folders, and ends because the id gets shorter
  // with each step.
  for (std::size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
    std::string sub = folder + "/" + id.substr(0, dash);
    if (!IsFolder(sub)) continue;
    if (auto found = DesktopFileIn(sub, id.substr(dash + 1))) return found;
  }
  return std::nullopt;
}

}  // namespace

// Returns a copy, since a later change to the environment may invalidate the pointer from getenv.
// A variable set to nothing gives an empty string, not none.
std::optional<std::string> XdgFileAssociations::ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> MimeTypeOfExtension(const std::string& extension) {
  struct Entry {
    std::string_view extension;
    std::string_view type;
  };
  static constexpr Entry kTypes[] = {
      {".htm", "text/html"},  {".html", "text/html"},      {".xhtml", "application/xhtml+xml"},
      {".txt", "text/plain"}, {".pdf", "application/pdf"},
  };
  // Case is ignored, so ".HTML" matches, but the dot is part of the table's entries and "html"
  // finds nothing.
  std::string lower = LowerCased(extension);
  for (const Entry& entry : kTypes) {
    if (entry.extension == lower) return std::string(entry.type);
  }
  return std::nullopt;
}

std::optional<std::string> CommandOfExecLine(const std::string& exec) {
  std::vector<std::string> arguments;
  // The value's escapes are undone before the quoting is read, as these are two layers: four
  // backslashes inside quotes in the file become two, and then one.
  for (ExecArgument& argument : ExecArguments(UnescapedValue(exec))) {
    // An argument that was only field codes stands for the files or
    // addresses; it goes, an intentionally empty "" stays.
    if (argument.text.empty() && argument.had_field_code && !argument.quoted) continue;
    arguments.push_back(std::move(argument.text));
  }
  // Drops env and its assignments so that the command starts with the real program: "/usr/bin/env
  // LANG=C viewer %u" becomes "viewer". If nothing follows the assignments, the line stays whole.
  if (!arguments.empty() && FileNameOf(arguments.front()) == "env") {
    std::size_t program = 1;
    while (program < arguments.size() && IsAssignment(arguments[program])) ++program;
    // With options of its own, env is left as it is.
    if (program < arguments.size() && arguments[program].rfind('-', 0) != 0) {
      arguments.erase(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(program));
    }
  }
  // Without a program name there is no command, which makes OpenCommandFor go on to the next
  // entry.
  if (arguments.empty() || arguments.front().empty()) return std::nullopt;
  std::string command;
  for (const std::string& argument : arguments) {
    if (!command.empty()) command += ' ';
    // Quotes were lost in splitting and are put back only where the argument would otherwise
    // vanish or fall apart: "/opt/my app/run" gets them, "/opt/run" does not.
    bool needs_quotes = argument.empty() || argument.find_first_of(" \t\n\r") != std::string::npos;
    command += needs_quotes ? "\"" + argument + "\"" : argument;
  }
  return command;
}

XdgFileAssociations::XdgFileAssociations(Environment environment, std::string root)
    : environment_(std::move(environment)), root_(std::move(root)) {}

std::string XdgFileAssociations::Variable(const std::string& name) const {
  // An unset variable, an empty one and a missing environment function all read as empty, so
  // callers need only one test.
  return environment_ ? environment_(name).value_or("") : "";
}

std::string XdgFileAssociations::Home() const { return Variable("HOME"); }

std::string XdgFileAssociations::ConfigHome() const {
  // A relative path is ignored as if the variable were unset. With no home folder either, the
  // result is empty and MimeAppsLists leaves this folder out.
  std::string value = Variable("XDG_CONFIG_HOME");
  if (!value.empty() && value.front() == '/') return value;
  std::string home = Home();
  return home.empty() ? std::string() : home + "/.config";
}

std::string XdgFileAssociations::DataHome() const {
  std::string value = Variable("XDG_DATA_HOME");
  if (!value.empty() && value.front() == '/') return value;
  std::string home = Home();
  return home.empty() ? std::string() : home + "/.local/share";
}

std::vector<std::string> XdgFileAssociations::ConfigDirs() const {
  return FolderList(Variable("XDG_CONFIG_DIRS"), "/etc/xdg");
}

std::vector<std::string> XdgFileAssociations::DataDirs() const {
  return FolderList(Variable("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
}

std::string XdgFileAssociations::Rooted(const std::string& path) const {
  if (root_.empty() || root_ == "/") return path;
  // The leading slash has to go first, because joining an absolute path would replace the root:
  // "/tmp/r" and "/etc/xdg" give "/tmp/r/etc/xdg".
  return (fs::path(root_) / fs::path(path).relative_path()).string();
}

// The order of the result is the precedence, since OpenCommandFor stops at the first list that
// leads to a command. The user's configuration comes before the system's, and both come before the
// data folders. The paths may not exist.
std::vector<std::string> XdgFileAssociations::MimeAppsLists() const {
  std::vector<std::string> desktops;
  for (const std::string& desktop : Split(Variable("XDG_CURRENT_DESKTOP"), ':')) {
    // File names use the desktop's name in lower case: "A:B" makes each folder offer
    // a-mimeapps.list, then b-mimeapps.list, then mimeapps.list.
    if (!desktop.empty()) desktops.push_back(LowerCased(desktop));
  }
  std::vector<std::string> lists;
  auto add_folder = [&](const std::string& folder, bool applications) {
    if (folder.empty()) return;
    for (const std::string& desktop : desktops) {
      lists.push_back(Rooted(folder + "/" + desktop + "-mimeapps.list"));
    }
    lists.push_back(Rooted(folder + "/mimeapps.list"));
    // The defaults.list name is tried only in applications folders, after the other lists there.
    if (applications) lists.push_back(Rooted(folder + "/defaults.list"));
  };
  add_folder(ConfigHome(), false);
  for (const std::string& folder : ConfigDirs()) add_folder(folder, false);
  // Tested here because adding "/applications" to an empty path would get past the empty check in
  // add_folder.
  if (std::string data_home = DataHome(); !data_home.empty()) {
    add_folder(data_home + "/applications", true);
  }
  for (const std::string& folder : DataDirs()) add_folder(folder + "/applications", true);
  return lists;
}

// Uses the same order as the data folders in MimeAppsLists, so a user's entry comes before a
// system entry with the same id.
std::vector<std::string> XdgFileAssociations::ApplicationFolders() const {
  std::vector<std::string> folders;
  if (std::string data_home = DataHome(); !data_home.empty()) {
    folders.push_back(Rooted(data_home + "/applications"));
  }
  for (const std::string& folder : DataDirs()) folders.push_back(Rooted(folder + "/applications"));
  return folders;
}

// The Exec value of the installed desktop entry `id`: the entry in the
// first applications folder that has one decides, so a hidden entry there
// hides the same id in later folders.
std::optional<std::string> XdgFileAssociations::ExecOfDesktopId(const std::string& id) const {
  // An id names an entry and uses "-" for subfolders. One with a slash would be a path, possibly
  // leading out of the applications folders.
  if (id.empty() || id.find('/') != std::string::npos) return std::nullopt;
  for (const std::string& folder : ApplicationFolders()) {
    std::optional<std::string> file = DesktopFileIn(folder, id);
    if (!file) continue;
    std::optional<std::string> text = ReadFile(*file);
    // An entry that exists but cannot be read also decides: later folders are not tried for this
    // id.
    if (!text) return std::nullopt;
    // Only the exact text "true" hides an entry; without the key it counts as visible.
    if (ValueOf(*text, "Desktop Entry", "Hidden") == "true") return std::nullopt;
    return ValueOf(*text, "Desktop Entry", "Exec");
  }
  return std::nullopt;
}

std::optional<std::string> XdgFileAssociations::OpenCommandFor(const std::string& extension) {
  std::optional<std::string> type = MimeTypeOfExtension(extension);
  if (!type) return std::nullopt;
  for (const std::string& list : MimeAppsLists()) {
    std::optional<std::string> text = ReadFile(list);
    // Most of the candidate lists need not exist, so one that cannot be read is passed over, as is
    // one that does not name the type.
    if (!text) continue;
    std::optional<std::string> defaults = ValueOf(*text, "Default Applications", *type);
    if (!defaults) continue;
    // For "a.desktop;b.desktop;" the second id is used when the first is not installed, is hidden
    // or has no usable Exec line. The empty part after the last separator is skipped. If no id
    // works, the search goes on with the next list.
    for (const std::string& entry : Split(*defaults, ';')) {
      std::string id(Trimmed(entry));
      if (id.empty()) continue;
      std::optional<std::string> exec = ExecOfDesktopId(id);
      if (!exec) continue;
      if (std::optional<std::string> command = CommandOfExecLine(*exec)) return command;
    }
  }
  return std::nullopt;
}

}  // namespace platform::posix
