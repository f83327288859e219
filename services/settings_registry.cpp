// SPDX-License-Identifier: Apache-2.0
#include "services/settings_registry.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/path_text.h"

namespace platform::services {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<RegistryRoot> RootNamed(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "hkey_local_machine" || lower == "hklm") return RegistryRoot::LocalMachine;
  if (lower == "hkey_current_user" || lower == "hkcu") return RegistryRoot::CurrentUser;
  if (lower == "hkey_classes_root" || lower == "hkcr") return RegistryRoot::ClassesRoot;
  return std::nullopt;
}

// The map key of a registry key: its root and its path in lower case, with
// no backslash at either end.
std::string KeyOf(RegistryRoot root, std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::to_string(static_cast<int>(root)) + '\t' + Lower(path);
}

// Reads a double-quoted text at the start of `text` (which starts with the
// quote) and drops it; \\ and \" are escapes. None when it is not closed.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  std::string result;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
      result += text[++i];
    } else if (c == '"') {
      text.remove_prefix(i + 1);
      return result;
    } else {
      result += c;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Settings::Find(RegistryRoot root, const std::string& sub_key,
                                          const std::string& value_name) const {
  auto key = keys_.find(KeyOf(root, sub_key));
  if (key == keys_.end()) return std::nullopt;
  auto value = key->second.find(Lower(value_name));
  if (value == key->second.end()) return std::nullopt;
  return value->second;
}

bool Settings::HasKey(RegistryRoot root, const std::string& sub_key) const {
  return keys_.count(KeyOf(root, sub_key)) != 0;
}

Settings ParseSettings(const std::string& text, const std::string& file_name) {
  Settings settings;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // The values of the current section; none before the first section and
  // after one that does not parse (whose lines are skipped with it).
  std::map<std::string, std::string>* values = nullptr;
  bool in_bad_section = false;
  auto problem = [&](const std::string& what) {
    settings.problems_.push_back(file_name + ":" + std::to_string(number) + ": " + what);
  };
  while (std::getline(lines, line)) {
    ++number;
    std::string_view rest = line;
    if (number == 1 && rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    rest = Trim(rest);
    if (!rest.empty() && rest.back() == '\r') rest = Trim(rest.substr(0, rest.size() - 1));
    if (rest.empty() || rest.front() == ';' || rest.front() == '#') continue;

    if (rest.front() == '[') {
      values = nullptr;
      in_bad_section = true;
      if (rest.back() != ']') {
        problem("a key line must end with ']'");
        continue;
      }
      std::string_view key = Trim(rest.substr(1, rest.size() - 2));
      std::string_view root_name = key.substr(0, key.find('\\'));
      auto root = RootNamed(root_name);
      if (!root) {
        problem("unknown root key \"" + std::string(root_name) +
                "\" (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_CLASSES_ROOT)");
        continue;
      }
      key.remove_prefix(root_name.size());
      values = &settings.keys_[KeyOf(*root, key)];
      in_bad_section = false;
      continue;
    }

    if (!values) {
      if (!in_bad_section) problem("a value before the first key line");
      continue;
    }
    std::string name;
    if (rest.front() == '"') {
      auto quoted = TakeQuoted(rest);
      if (!quoted) {
        problem("a value name without its closing '\"'");
        continue;
      }
      name = *quoted;
      rest = Trim(rest);
      if (rest.empty() || rest.front() != '=') {
        problem("expected '=' after the value name");
        continue;
      }
    } else {
      auto equals = rest.find('=');
      if (equals == std::string_view::npos) {
        problem("expected NAME=VALUE or @=VALUE");
        continue;
      }
      name = std::string(Trim(rest.substr(0, equals)));
      rest.remove_prefix(equals);
      if (name.empty()) {
        problem("a value without a name (the default value is written @=VALUE)");
        continue;
      }
      if (name == "@") name.clear();
    }
    rest = Trim(rest.substr(1));
    std::string value;
    if (!rest.empty() && rest.front() == '"') {
      auto quoted = TakeQuoted(rest);
      if (!quoted || !Trim(rest).empty()) {
        problem(quoted ? "text after the closing '\"' of the value"
                       : "a value without its closing '\"'");
        continue;
      }
      value = *quoted;
    } else {
      value = std::string(rest);
    }
    (*values)[Lower(name)] = value;
  }
  return settings;
}

Settings SettingsFileRegistry::Load() const {
  std::error_code error;
  auto status = std::filesystem::status(PathFromUtf8(path_), error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return {};
  }
  if (error || status.type() != std::filesystem::file_type::regular) {
    throw std::runtime_error("cannot read the settings file " + path_ + ": not a readable file");
  }
  std::ifstream in(PathFromUtf8(path_), std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read the settings file " + path_);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSettings(text.str(), path_);
}

std::optional<std::string> SettingsFileRegistry::ReadString(RegistryRoot root,
                                                            const std::string& sub_key,
                                                            const std::string& value_name) {
  return Load().Find(root, sub_key, value_name);
}

}  // namespace platform::services
