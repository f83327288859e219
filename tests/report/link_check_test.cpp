// SPDX-License-Identifier: Apache-2.0
// Checks name every broken link with its reason, and open drawings
// without a window only for as long as the check needs them.
#include "report/link_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace report {
namespace {

using testing::ReportTest;

// Reads the links of copied drawing sets into rows, runs the check over them and compares the
// problems found. CheckLinks records its findings in the rows it is given, so ReadLinks has to
// fill them first. The sound set must yield no problem and the broken set one for each listed
// link. The remaining tests put in a file probe that throws, and look at which documents the host
// still holds open afterwards.
class LinkCheck : public ReportTest {
 protected:
  // The drawing is not closed here, so it stays in the host's list of open documents, which the
  // last test counts on.
  std::vector<LinkRow> Checked(const std::filesystem::path& drawing) {
    auto document = Open(drawing);
    std::vector<LinkRow> rows = ReadLinks(*document, Namer());
    CheckLinks(*host.Application(), files, rows);
    return rows;
  }
};

TEST_F(LinkCheck, EveryKindOfSoundLinkPasses) {
  const auto set = CopySet("sound");
  for (const char* name : {"plan.tsq", "annex.tsq"}) {
    SCOPED_TRACE(name);
    const std::vector<LinkRow> rows = Checked(set / name);
    // Without this, a reading that found nothing would pass the loop below unnoticed.
    EXPECT_FALSE(rows.empty());
    for (const LinkRow& row : rows) {
      // The streamed part is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(row.problems.empty()) << row.object << " " << row.name << ": "
                                        << row.problems.front();
    }
    EXPECT_FALSE(AnyBroken(rows));
  }
}

TEST_F(LinkCheck, EveryBrokenLinkIsNamedWithItsReason) {
  const auto set = CopySet("broken");
  struct Case {
    const char* object;
    const char* link;
    const char* reason;  // the start of the only reason
  } cases[] = {
      {"missing-drawing", "nowhere", "the linked drawing does not exist"},
      {"not-a-drawing", "junk", "the linked drawing does not open: "},
      {"missing-sheet", "attic", "the linked drawing has no sheet \"Attic\""},
      {"background-sheet", "frame",
       "the sheet \"Frame\" of the linked drawing is a background sheet"},
      {"no-entry", "main", "no sheet entry names this drawing link"},
      {"entry-without-sheet", "main", "its sheet entry \"file://target.tsq\" names no sheet"},
      {"missing-symbol", "gone", "the linked file does not exist"},
      {"missing-file", "gone.pdf", "the linked file does not exist"},
      {"no-scheme", "page", "not a well-formed web address: no scheme"},
      {"no-host", "nohost", "not a well-formed web address: no host name"},
      {"bad-host", "blank", "not a well-formed web address: the address holds a blank"},
      {"no-default", "first", "no link of this object is marked default"},
      {"two-defaults", "second", "a second link of this object is marked default"},
      {"entry-without-link", "", "a sheet entry without a link"},
      {"old-layout-drawing", "target.tsq", "no sheet entry names this drawing link"},
      {"bang-in-path", "main",
       "its path holds a \"!\", which following reads as the start of the sheet name, so it "
       "would open \"plans\""},
  };
  // Keyed by object and link name, such as "missing-drawing/nowhere". Rows without problems add no
  // key, so the size of the map is the number of broken links.
  std::map<std::string, std::vector<std::string>> found;
  for (const LinkRow& row : Checked(set / "broken.tsq")) {
    for (const std::string& problem : row.problems) found[row.object + "/" + row.name].push_back(problem);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Indexing adds an empty list for a pair that had no problem. The ASSERT below then leaves the
    // test, so such an added key cannot make up the count at the end.
    const std::vector<std::string>& reasons = found[std::string(c.object) + "/" + c.link];
    ASSERT_EQ(reasons.size(), 1u);
    // Only the start is compared, because some reasons go on with further detail, as after "does
    // not open: ".
    EXPECT_TRUE(reasons.front().starts_with(c.reason)) << reasons.front();
  }
  EXPECT_EQ(found.size(), std::size(cases)) << "a sound link was taken for broken";
}

// A file probe that fails for one path, as a file system can.
class FailingProbe : public testing::DiskProbe {
 public:
  explicit FailingProbe(std::string failing) : failing_(std::move(failing)) {}
  // Compares the exact spelling, so the failing path must be written just as the check passes it
  // on. Other paths are still looked up on the disk.
  bool IsFile(const std::string& path) override {
    if (path == failing_) throw std::runtime_error("the disk went away");
    return testing::DiskProbe::IsFile(path);
  }

 private:
  std::string failing_;
};

TEST_F(LinkCheck, ACheckThatFailsIsTheReasonOfItsLinkAndTheOthersAreStillChecked) {
  const auto set = CopySet("sound");
  FailingProbe probe((set / "notes.txt").string());
  auto document = Open(set / "plan.tsq");
  std::vector<LinkRow> rows = ReadLinks(*document, Namer());
  CheckLinks(*host.Application(), probe, rows);
  std::size_t failed = 0;
  for (const LinkRow& row : rows) {
    SCOPED_TRACE(row.object + " " + row.name);
    // The same string was given to the probe, so this picks out the link whose lookup threw. Its
    // row must carry the exception's text, and the exception must not stop the loop over the other
    // rows.
    if (row.resolved == (set / "notes.txt").string()) {
      ++failed;
      EXPECT_EQ(row.problems, std::vector<std::string>{"the check failed: the disk went away"});
    } else {
      EXPECT_TRUE(row.problems.empty()) << row.problems.front();
    }
  }
  // Guards against a path that matches no row, in which case every row would take the other branch
  // and the test would prove nothing.
  EXPECT_EQ(failed, 1u);
}

TEST_F(LinkCheck, ClosesTheDrawingsItOpenedAndLeavesOpenOnesOpen) {
  const auto set = CopySet("broken");
  // Opened before the check runs, so that the check meets a linked drawing that is already open
  // and must not close it.
  auto target = host.OpenDocument((set / "target.tsq").string());
  const auto rows = Checked(set / "broken.tsq");
  ASSERT_TRUE(AnyBroken(rows));
  // broken.tsq (opened by the test) and target.tsq, open before: nothing else.
  std::vector<std::string> open;
  for (const auto& document : host.OpenDocuments()) open.push_back(document->FullName());
  // The comparison depends on order: target.tsq was opened first, broken.tsq second.
  EXPECT_EQ(open, (std::vector<std::string>{(set / "target.tsq").string(),
                                            (set / "broken.tsq").string()}));
  // Opening broken.tsq and the check's own drawings must not take the active place from the
  // document that had it.
  EXPECT_TRUE(host.ActiveDocument() == target);
  EXPECT_FALSE(host.IsModified(target));
}

}  // namespace
}  // namespace report
