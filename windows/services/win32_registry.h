// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Windows registry, read only.
#include <optional>
#include <string>

#include "platform/processes.h"
#include "platform/registry.h"

namespace platform::win32 {

class Win32Registry : public Registry {
 public:
  // The REG_SZ value (a REG_EXPAND_SZ value with its variables expanded);
  // nothing when the key or value is missing or holds another type. Throws
  // std::runtime_error naming the key when the registry refuses it.
  std::optional<std::string> ReadString(RegistryRoot root, const std::string& sub_key,
                                        const std::string& value_name) override;
};

// File types as Windows registers them under HKEY_CLASSES_ROOT: the
// extension's default value names a program id, whose shell\open\command
// default value is the command line; its program (ProgramFromCommand) is
// started with the link as its one argument (no argument for an empty link).
class Win32FileAssociations : public FileAssociations {
 public:
  Win32FileAssociations(Registry& registry, Processes& processes)
      : registry_(registry), processes_(processes) {}

  // The registered command line for `extension` (".htm"), or nothing.
  std::optional<std::string> OpenCommandFor(const std::string& extension);
  // The program of that command line (navigation::ProgramFromCommand), ""
  // for none.
  std::string RegisteredProgram(const std::string& extension);

  // A link that starts with "/" is refused with a std::runtime_error
  // saying why: a Windows program takes it for a switch, as a POSIX one
  // takes "-..." for an option (which the command itself refuses). An
  // empty link starts the program with no argument. Throws
  // std::runtime_error naming the file type when no program is registered
  // for it.
  void OpenWithRegisteredProgram(const std::string& extension, const std::string& link) override;

 private:
  Registry& registry_;
  Processes& processes_;
};

}  // namespace platform::win32
