// SPDX-License-Identifier: Apache-2.0
// Where a program finds its resource files and settings file: beside it in
// the build tree, under its install prefix once installed.
#include "services/program_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/drawing_folder.h"

namespace {

using platform::services::InstallLayout;
using platform::services::ProgramFilesOf;

// Checks where ProgramFilesOf places the module folder and the settings file for a given program
// folder and install layout, first over a table of small folder trees, then for this running test
// program itself. Each row builds its tree in a fresh temporary folder, so no row sees another's
// folders. Most rows share this layout; one brings its own to try a bin folder of several parts.
const InstallLayout kLayout{"bin", "share/tsqhyperlinks", "etc/tsqhyperlinks"};

TEST(ProgramFiles, InstalledUnderThePrefixOtherwiseBesideTheProgram) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // made inside the temporary folder
    std::string program_folder;        // relative to it
    InstallLayout layout;
    std::string module_folder;  // relative; empty: the program folder itself
    std::string settings_file;  // relative; empty: registry.ini beside the program
    std::string plain_file = {};  // a file made where a folder may be looked for
  };
  // Taking the layout's bin folder off the end of the program folder gives the prefix:
  // stage/usr/bin gives stage/usr, whose settings lie in stage/etc, while opt/tsq/bin gives
  // opt/tsq with its settings in opt/tsq/etc. The program counts as installed only if the data
  // folder exists under that prefix.
  const Case cases[] = {
      {"build tree", {"build/bin"}, "build/bin", kLayout, "", ""},
      {"the prefix usr keeps its settings in etc beside usr",
       {"stage/usr/bin", "stage/usr/share/tsqhyperlinks"},
       "stage/usr/bin",
       kLayout,
       "stage/usr/share/tsqhyperlinks",
       "stage/etc/tsqhyperlinks/registry.ini"},
      {"any other prefix keeps them below itself",
       {"opt/tsq/bin", "opt/tsq/share/tsqhyperlinks"},
       "opt/tsq/bin",
       kLayout,
       "opt/tsq/share/tsqhyperlinks",
       "opt/tsq/etc/tsqhyperlinks/registry.ini"},
      {"a trailing slash names the same folder",
       {"opt/tsq/bin", "opt/tsq/share/tsqhyperlinks"},
       "opt/tsq/bin/",
       kLayout,
       "opt/tsq/share/tsqhyperlinks",
       "opt/tsq/etc/tsqhyperlinks/registry.ini"},
      {"a program outside the layout's bin folder is not installed",
       {"opt/tsq/tools", "opt/tsq/share/tsqhyperlinks"},
       "opt/tsq/tools",
       kLayout,
       "",
       ""},
      {"a bin folder of several parts",
       {"p/lib/tsq/bin", "p/share/tsqhyperlinks"},
       "p/lib/tsq/bin",
       {"lib/tsq/bin", "share/tsqhyperlinks", "etc/tsqhyperlinks"},
       "p/share/tsqhyperlinks",
       "p/etc/tsqhyperlinks/registry.ini"},
      {"a data folder that is a file does not count",
       {"q/bin", "q/share"},
       "q/bin",
       kLayout,
       "",
       "",
       "q/share/tsqhyperlinks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::DrawingFolder root;
    for (const std::string& folder : c.folders) {
      std::filesystem::create_directories(root.Path() / folder);
    }
    // Comes after the folders because q/share, which holds this file, is one of them.
    if (!c.plain_file.empty()) root.Write(c.plain_file, "");
    const std::string program = root.PathOf(c.program_folder);
    const auto files = ProgramFilesOf(program, c.layout);
    // An empty column means the fallback: the program folder as it was passed in, and registry.ini
    // directly inside it.
    EXPECT_EQ(files.module_folder, c.module_folder.empty() ? program : root.PathOf(c.module_folder));
    EXPECT_EQ(files.settings_file, c.settings_file.empty() ? program + "/registry.ini"
                                                           : root.PathOf(c.settings_file));
  }
}

TEST(ProgramFiles, TheBuildTreesProgramsUseTheFilesBesideThem) {
  const auto files = platform::services::RunningProgramFiles();
  // Compared as paths, so doubled separators make no difference, though a trailing slash on one
  // side would.
  EXPECT_EQ(std::filesystem::path(files.module_folder), std::filesystem::path(TSQ_BINARY_DIR));
  EXPECT_TRUE(std::filesystem::is_regular_file(files.settings_file)) << files.settings_file;
  EXPECT_TRUE(
      std::filesystem::is_regular_file(files.module_folder + "/tsqHyperLinks_en.txt"));
}

}  // namespace
