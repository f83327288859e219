// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where a program finds its own files: the command's language resource
// files (with their cursor images) and the settings file that stands for
// the registry. In the build tree they lie beside the program; installed,
// they lie under the program's install prefix, found from the program's own
// folder, so that any prefix or staging folder works without environment
// variables.
#include <string>

namespace platform::services {

// Folders of an installation, each relative to the install prefix.
struct InstallLayout {
  std::string bin_folder;       // the programs, e.g. "bin"
  std::string data_folder;      // resource files and cursors, e.g. "share/tsqhyperlinks"
  std::string settings_folder;  // the settings file, e.g. "etc/tsqhyperlinks"
};

// The layout this build installs with (set by the build from its install
// directories).
InstallLayout BuiltInstallLayout();

struct ProgramFiles {
  std::string module_folder;  // the command's resource files lie here
  std::string settings_file;  // the settings file that stands for the registry
};

// The files of a program in `program_folder`. When the folder is the
// layout's bin_folder of a prefix whose data_folder exists, the program is
// installed: the module folder is that data folder, and the settings file
// lies in the settings folder, which for the prefix "usr" is taken from the
// prefix's parent ("usr/../etc/..."), as programs of the system keep their
// settings in /etc. Otherwise both lie in `program_folder` itself.
ProgramFiles ProgramFilesOf(const std::string& program_folder, const InstallLayout& layout);

// The files of the running program (ProgramFilesOf its folder with the
// built layout).
ProgramFiles RunningProgramFiles();

// The files of a command whose library lies in `module_folder`, with the
// settings file beside it; an empty folder means the running program's.
ProgramFiles ProgramFilesIn(const std::string& module_folder);

}  // namespace platform::services
