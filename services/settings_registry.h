// SPDX-License-Identifier: Apache-2.0
#pragma once
// The registry on POSIX: a read-only settings file in the style of an
// exported registry.
//
//   ; comment
//   [HKEY_LOCAL_MACHINE\Software\Vantrel\Applications\Penwick.Application\Help\HelpFile]
//   @=penwick.chm
//   name=value
//   "quoted name"="quoted \"value\""
//
// A section names a key by its root (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER,
// HKEY_CLASSES_ROOT or their short forms HKLM, HKCU, HKCR) and its path;
// `@` is the key's default value. Key paths and value names are compared
// without regard to ASCII case, as the registry does. A value in double
// quotes keeps its blanks and takes \\ and \" as escapes; an unquoted value
// is taken as written, without surrounding blanks. Lines that do not parse
// are skipped, with a note naming the line, and a key or value given twice
// keeps the last one. The file is read as data only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace platform::services {

// The parsed contents of a settings file.
class Settings {
 public:
  // The value, or none when the key or the value does not exist.
  std::optional<std::string> Find(RegistryRoot root, const std::string& sub_key,
                                  const std::string& value_name) const;
  // Whether the key exists (a section names it).
  bool HasKey(RegistryRoot root, const std::string& sub_key) const;

  // The lines that were skipped, each as "FILE:LINE: what is wrong".
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  friend Settings ParseSettings(const std::string& text, const std::string& file_name);
  // Key: root number, a tab, the lower-cased key path without surrounding
  // backslashes. Values by lower-cased name ("" is the default value).
  std::map<std::string, std::map<std::string, std::string>> keys_;
  std::vector<std::string> problems_;
};

// Parses the text of a settings file; `file_name` names it in the problems.
Settings ParseSettings(const std::string& text, const std::string& file_name);

class SettingsFileRegistry : public Registry {
 public:
  explicit SettingsFileRegistry(std::string path) : path_(std::move(path)) {}

  // Reads the file afresh on each call. A file that does not exist is an
  // empty registry; one that exists but cannot be read throws
  // std::runtime_error naming it.
  std::optional<std::string> ReadString(RegistryRoot root, const std::string& sub_key,
                                        const std::string& value_name) override;

  // The file's contents now, with the same rules as ReadString.
  Settings Load() const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace platform::services
