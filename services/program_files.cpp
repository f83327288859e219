// SPDX-License-Identifier: Apache-2.0
#include "services/program_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/path_text.h"
#include "services/posix_platform.h"

namespace platform::services {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFileName = "registry.ini";

// The prefix of which `folder` is the `bin` folder, or empty when the
// folder's last components are not `bin`'s.
fs::path PrefixOf(const fs::path& folder, const fs::path& bin) {
  fs::path prefix = folder;
  std::vector<fs::path> parts(bin.begin(), bin.end());
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (part->empty() || *part == ".") continue;
    if (prefix.filename() != *part || !prefix.has_relative_path()) return {};
    prefix = prefix.parent_path();
  }
  return prefix;
}

}  // namespace

InstallLayout BuiltInstallLayout() {
  // The build names its install directories (cmake/Install.cmake).
  return {TSQ_INSTALL_BIN_FOLDER, TSQ_INSTALL_DATA_FOLDER, TSQ_INSTALL_SETTINGS_FOLDER};
}

ProgramFiles ProgramFilesOf(const std::string& program_folder, const InstallLayout& layout) {
  fs::path folder = PathFromUtf8(program_folder).lexically_normal();
  // "/opt/x/bin/" names the same folder as "/opt/x/bin".
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  const fs::path prefix = PrefixOf(folder, PathFromUtf8(layout.bin_folder).lexically_normal());
  const fs::path data_folder = prefix / PathFromUtf8(layout.data_folder);
  std::error_code error;
  if (!prefix.empty() && fs::is_directory(data_folder, error)) {
    const fs::path settings_root = prefix.filename() == "usr" ? prefix.parent_path() : prefix;
    return {Utf8FromPath(data_folder.lexically_normal()),
            Utf8FromPath((settings_root / PathFromUtf8(layout.settings_folder) / kSettingsFileName)
                             .lexically_normal())};
  }
  return {program_folder, DefaultRegistryFile(program_folder)};
}

ProgramFiles RunningProgramFiles() {
  return ProgramFilesOf(ExecutableFolder(), BuiltInstallLayout());
}

ProgramFiles ProgramFilesIn(const std::string& module_folder) {
  if (module_folder.empty()) return RunningProgramFiles();
  return {module_folder, DefaultRegistryFile(module_folder)};
}

}  // namespace platform::services
