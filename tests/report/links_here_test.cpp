// SPDX-License-Identifier: Apache-2.0
// Which links of a set open a file or a sheet, matched by the file they
// really open, on a copy of the sound set.
#include "report/links_here.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/link_report.h"
#include "report_fixture.h"

namespace report::testing {
namespace {

namespace fs = std::filesystem;

class LinksHere : public ReportTest {
 protected:
  LinksHere() : set(CopySet("sound")) {
    for (const char* drawing : {"plan.tsq", "annex.tsq"}) {
      const std::vector<LinkRow> read = ReadLinks(*Open(set / drawing), Namer());
      rows.insert(rows.end(), read.begin(), read.end());
    }
  }
  // "object/link" of each row that opens `text`, named from the set's folder.
  std::vector<std::string> Found(const std::string& text) {
    std::vector<std::string> found;
    for (const LinkRow& row : LinksTo(rows, DestinationOf(text, set.string(), files), files)) {
      found.push_back(row.object + "/" + row.name);
    }
    return found;
  }
  fs::path set;
  std::vector<LinkRow> rows;
};

TEST_F(LinksHere, EverySpellingOfOneFileFindsTheSameLinks) {
  fs::create_directory(set / "elsewhere");
  // Where the system makes symbolic links (Wine does not), a link is one
  // more spelling.
  std::error_code no_symlinks;
  fs::create_symlink(set / "plan.tsq", set / "elsewhere" / "alias.tsq", no_symlinks);
  struct Case {
    std::string destination;
    std::vector<std::string> found;
  } cases[] = {
      {"plan.tsq", {"to-details/details", "back/plan", "to-plan/plan"}},
      {"./parts/../plan.tsq", {"to-details/details", "back/plan", "to-plan/plan"}},
      {"elsewhere/alias.tsq", {"to-details/details", "back/plan", "to-plan/plan"}},
      {(set / "plan.tsq").string(), {"to-details/details", "back/plan", "to-plan/plan"}},
      {"plan.tsq!Details", {"to-details/details"}},
      {"plan.tsq!Plan", {"back/plan", "to-plan/plan"}},
      {"plan.tsq!No such sheet", {}},
      {"annex.tsq", {"to-annex/annex"}},
      {"parts/valve.sym", {"valve/valve symbol", "legacy/parts/valve.sym"}},
      {"notes.txt", {"notes/notes.txt"}},
      {"missing.tsq", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    if (no_symlinks && c.destination.starts_with("elsewhere/")) continue;
    EXPECT_EQ(Found(c.destination), c.found);
  }
}

// A file whose own name holds "!" is that file, not a sheet of another.
TEST_F(LinksHere, AFileNamedWithABangIsTheFileItself) {
  fs::copy_file(set / "notes.txt", set / "a!b.txt");
  const LinkDestination destination = DestinationOf("a!b.txt", set.string(), files);
  EXPECT_EQ(destination.sheet, std::nullopt);
  EXPECT_EQ(destination.file, files.Identity((set / "a!b.txt").string()));
  const LinkDestination sheet = DestinationOf("plan.tsq!Plan", set.string(), files);
  EXPECT_EQ(sheet.sheet, "Plan");
  EXPECT_EQ(sheet.file, files.Identity((set / "plan.tsq").string()));
}

}  // namespace
}  // namespace report::testing
