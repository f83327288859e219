// SPDX-License-Identifier: Apache-2.0
// The link report reads every link of a drawing and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/link_report.h"
#include "report_fixture.h"

namespace report {
namespace {

using testing::ReportTest;

// Reads the links of a drawing and compares them, as one line of text per row, with the full list
// expected. Reading must have no side effects, so another test looks at the modified flag, the
// attribute sets on the objects and the file's text after it. A sheet entry that has no link
// arrives in the same list under its own row kind, which the last test filters out.
class LinkReport : public ReportTest {};

// Puts the fields in a fixed order, with " *" after a default link's name. A web link has no
// resolved file and no sheet, so its line ends in empty fields.
std::string Describe(const LinkRow& row, const std::string& folder) {
  std::string resolved = row.resolved;
  // The copy's folder is cut off and replaced, so a file annex.tsq in it reads "<set>/annex.tsq".
  // Paths outside the folder stay whole.
  if (resolved.starts_with(folder)) resolved = "<set>" + resolved.substr(folder.size());
  return row.sheet + (row.background ? " (background)" : "") + " | " + row.object + " | " +
         row.set + " | " + row.name + (row.is_default ? " *" : "") + " | " +
         std::string(KindName(row.kind)) + " | " + row.target + " | " + resolved + " | " +
         row.entry_sheet;
}

TEST_F(LinkReport, ListsEveryLinkOfEverySheetWithItsKindResolvedFileAndSheet) {
  const auto set = CopySet("sound");
  auto document = Open(set / "plan.tsq");
  const std::vector<LinkRow> rows = ReadLinks(*document, Namer());

  const std::string prefix = set.string();
  const std::vector<std::string> expected = {
      "Plan | to-annex | _Hyperlinks | annex * | drawing | file://annex.tsq | <set>/annex.tsq | "
      "Elevation",
      "Plan | to-details | _Hyperlinks | details * | drawing | file://plan.tsq | <set>/plan.tsq | "
      "Details",
      "Plan | valve | _Hyperlinks | valve symbol * | symbol | file://parts/valve.sym | "
      "<set>/parts/valve.sym | ",
      "Plan | notes | _Hyperlinks | notes.txt * | file | file://notes.txt | <set>/notes.txt | ",
      "Plan | web | _Hyperlinks | example.com * | web | http://www.example.com/plan |  | ",
      "Plan | web | _Hyperlinks | secure | web | https://example.org:8443/a?b=c#d |  | ",
      "Plan | web | _Hyperlinks | mail | web | mailto:office@example.com |  | ",
      // An older layout: the names and default that conversion would give.
      "Plan | legacy | Hyperlinks | example.com * | web | http://www.example.com/legacy |  | ",
      "Plan | legacy | Hyperlinks | parts/valve.sym | symbol | file://parts/valve.sym | "
      "<set>/parts/valve.sym | ",
      "Details | back | _Hyperlinks | plan * | drawing | file://plan.tsq | <set>/plan.tsq | Plan",
      "Frame (background) | logo | _Hyperlinks | office * | web | http://www.example.com/ |  | ",
  };
  std::vector<std::string> described;
  for (const LinkRow& row : rows) {
    // Row kind and problems are not part of the described line, so they are checked separately.
    EXPECT_EQ(row.row, RowKind::kLink) << Describe(row, prefix);
    EXPECT_TRUE(row.problems.empty()) << Describe(row, prefix);
    std::string line = Describe(row, prefix);
    // The folder is joined with the system's separator ("\\" on Windows).
    const std::string native =
        std::string("<set>") + static_cast<char>(std::filesystem::path::preferred_separator);
    // Six characters are replaced: the five of "<set>" and one separator. Where the separator is
    // already a slash this changes nothing.
    if (const auto at = line.find(native); at != std::string::npos) line.replace(at, 6, "<set>/");
    described.push_back(line);
  }
  // Compares order as well as content: sheets in sequence, then the objects on each, then the
  // links of each object.
  EXPECT_EQ(described, expected);
}

TEST_F(LinkReport, ConvertsNothingCreatesNoSetAndLeavesTheDrawingUnmodified) {
  const auto set = CopySet("sound");
  // Taken before the drawing is opened, so that the comparison at the end covers opening as well
  // as reading.
  const std::string before = Read(set / "plan.tsq");
  auto document = Open(set / "plan.tsq");
  // The rows are dropped on purpose, as only what the reading does to the document matters here.
  ReadLinks(*document, Namer());

  EXPECT_FALSE(host.IsModified(document));
  // Looks through the objects of all sheets and answers for the first one with this id. An unknown
  // id is recorded as a failure, because the plain false would otherwise satisfy the EXPECT_FALSE
  // lines below.
  auto carries = [&](const std::string& id, const char* set_name) {
    for (const auto& sheet : document->Sheets()) {
      for (const auto& object : sheet->GraphicObjects()) {
        if (host.ObjectId(object) == id) return object->IsAttributeSetPresent(set_name);
      }
    }
    ADD_FAILURE() << "no object " << id;
    return false;
  };
  // The older object must keep its old set and gain no new one, although the report lists it with
  // converted names.
  EXPECT_TRUE(carries("legacy", "Hyperlinks"));
  EXPECT_FALSE(carries("legacy", "_Hyperlinks"));
  EXPECT_FALSE(carries("plain", "_Hyperlinks"));
  EXPECT_FALSE(carries("valve", "_TSQTarget"));
  // Asked again because the lookups above touched the objects too, and they must not have modified
  // the document either.
  EXPECT_FALSE(host.IsModified(document));
  EXPECT_EQ(Read(set / "plan.tsq"), before);
}

TEST_F(LinkReport, ASheetEntryWithoutItsLinkIsARowOfItsOwn) {
  const auto set = CopySet("broken");
  auto document = Open(set / "broken.tsq");
  std::vector<std::string> entries;
  for (const LinkRow& row : ReadLinks(*document, Namer())) {
    if (row.row == RowKind::kSheetEntry) entries.push_back(row.object + " " + row.followed);
  }
  // Comparing the whole list also proves that no other entry of the broken set is reported as
  // lacking its link.
  EXPECT_EQ(entries, std::vector<std::string>{"entry-without-link file://target.tsq!Main"});
}

}  // namespace
}  // namespace report
