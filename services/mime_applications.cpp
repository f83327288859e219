// SPDX-License-Identifier: Apache-2.0
#include "services/mime_applications.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/path_text.h"

namespace platform::services {

namespace {

namespace fs = std::filesystem;

// Files larger than this are not settings files: they are not read.
constexpr std::uintmax_t kLargestList = 4 << 20;

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    const std::string_view part = text.substr(0, at);
    if (!part.empty()) parts.emplace_back(part);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The absolute folders of a colon-separated list, or of `fallback` when the
// variable is unset or empty.
std::vector<std::string> Folders(const char* variable, const std::string& fallback) {
  std::string value = Variable(variable);
  if (value.empty()) value = fallback;
  std::vector<std::string> folders;
  for (std::string& folder : Split(value, ':')) {
    if (folder.front() == '/') folders.push_back(std::move(folder));
  }
  return folders;
}

// One group's keys of a settings file: MIME type (lower-cased) to ids.
using Associations = std::map<std::string, std::vector<std::string>>;

// The groups of a mimeapps.list or mimeinfo.cache. A file that is missing
// or cannot be read has none; lines that are not "type=id;id;" are passed
// over, since one bad line of the desktop's settings should not hide the
// rest.
std::map<std::string, Associations> ReadGroups(const fs::path& file) {
  std::map<std::string, Associations> groups;
  std::error_code error;
  if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kLargestList) return groups;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  Associations* group = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = &groups[line.substr(1, line.size() - 2)];
      continue;
    }
    const std::size_t equals = line.find('=');
    if (group == nullptr || equals == std::string::npos) continue;
    std::string type = line.substr(0, equals);
    while (!type.empty() && type.back() == ' ') type.pop_back();
    std::string_view ids = std::string_view(line).substr(equals + 1);
    while (!ids.empty() && ids.front() == ' ') ids.remove_prefix(1);
    std::vector<std::string>& list = (*group)[LowerCased(type)];
    for (std::string& id : Split(ids, ';')) list.push_back(std::move(id));
  }
  return groups;
}

// The mimeapps.list files, most important first.
std::vector<fs::path> ListFiles(const XdgFolders& folders) {
  std::vector<fs::path> files;
  auto add = [&](const fs::path& folder) {
    for (const std::string& desktop : folders.desktops) {
      files.push_back(folder / PathFromUtf8(desktop + "-mimeapps.list"));
    }
    files.push_back(folder / "mimeapps.list");
  };
  for (const std::string& folder : folders.config) add(PathFromUtf8(folder));
  for (const std::string& folder : folders.data) add(PathFromUtf8(folder) / "applications");
  return files;
}

// The file for `id` under `folder`: `id` itself, or for each "-" in it a
// subfolder named by the part before it that holds the rest.
std::optional<fs::path> FindUnder(const fs::path& folder, std::string_view id) {
  std::error_code error;
  const fs::path file = folder / PathFromUtf8(id);
  if (fs::exists(file, error) && !fs::is_directory(file, error)) return file;
  for (std::size_t dash = id.find('-'); dash != std::string_view::npos;
       dash = id.find('-', dash + 1)) {
    const std::string_view name = id.substr(0, dash);
    // An id names files below the folder, never above it.
    if (name.empty() || name == "." || name == "..") continue;
    const fs::path sub = folder / PathFromUtf8(name);
    if (!fs::is_directory(sub, error)) continue;
    if (auto found = FindUnder(sub, id.substr(dash + 1))) return found;
  }
  return std::nullopt;
}

std::vector<std::string> Of(const std::map<std::string, Associations>& groups,
                            const std::string& group, const std::string& type) {
  auto found = groups.find(group);
  if (found == groups.end()) return {};
  auto ids = found->second.find(type);
  return ids == found->second.end() ? std::vector<std::string>{} : ids->second;
}

}  // namespace

XdgFolders XdgFoldersFromEnvironment() {
  XdgFolders folders;
  const std::string home = Variable("HOME");
  const std::string user_config = home.empty() ? "" : home + "/.config";
  const std::string user_data = home.empty() ? "" : home + "/.local/share";
  folders.config = Folders("XDG_CONFIG_HOME", user_config);
  for (std::string& folder : Folders("XDG_CONFIG_DIRS", "/etc/xdg")) {
    folders.config.push_back(std::move(folder));
  }
  folders.data = Folders("XDG_DATA_HOME", user_data);
  for (std::string& folder : Folders("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
    folders.data.push_back(std::move(folder));
  }
  for (const std::string& desktop : Split(Variable("XDG_CURRENT_DESKTOP"), ':')) {
    folders.desktops.push_back(LowerCased(desktop));
  }
  return folders;
}

std::optional<std::string> FindDesktopEntry(const XdgFolders& folders, const std::string& id) {
  if (id.empty() || id.find('/') != std::string::npos || id == "." || id == "..") {
    return std::nullopt;
  }
  for (const std::string& folder : folders.data) {
    if (auto found = FindUnder(PathFromUtf8(folder) / "applications", id)) {
      return Utf8FromPath(*found);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ApplicationFor(const XdgFolders& folders, const std::string& type,
                                          const std::function<bool(const std::string&)>& counts) {
  const std::string key = LowerCased(type);
  std::vector<std::map<std::string, Associations>> lists;
  for (const fs::path& file : ListFiles(folders)) lists.push_back(ReadGroups(file));

  for (const auto& list : lists) {
    for (const std::string& id : Of(list, "Default Applications", key)) {
      if (counts(id)) return id;
    }
  }
  // A list's removals hold for its own additions and those of the lists
  // below it, and for every installed entry's association.
  std::set<std::string> removed;
  for (const auto& list : lists) {
    for (const std::string& id : Of(list, "Removed Associations", key)) removed.insert(id);
    for (const std::string& id : Of(list, "Added Associations", key)) {
      if (removed.count(id) == 0 && counts(id)) return id;
    }
  }
  for (const std::string& folder : folders.data) {
    const auto cache = ReadGroups(PathFromUtf8(folder) / "applications" / "mimeinfo.cache");
    for (const std::string& id : Of(cache, "MIME Cache", key)) {
      if (removed.count(id) == 0 && counts(id)) return id;
    }
  }
  return std::nullopt;
}

}  // namespace platform::services
