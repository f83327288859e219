// SPDX-License-Identifier: Apache-2.0
// Each host call the report, the check and the relink make fails in turn:
// nothing escapes, the failure is reported on the link (or object) it
// concerns, and every other link is still read.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/error.h"
#include "report/link_check.h"
#include "report/relink.h"
#include "report_fixture.h"

namespace report {
namespace {

using testing::ReportTest;

class FaultSweep : public ReportTest {};

constexpr std::int32_t kInjected = 1234;

std::string Key(const LinkRow& row) { return row.sheet + "/" + row.object + "/" + row.name; }

TEST_F(FaultSweep, AFailingCallIsReportedForItsLinkAndTheRestIsChecked) {
  const auto set = CopySet("sound");
  auto document = Open(set / "plan.tsq");
  auto run = [&] {
    std::vector<LinkRow> rows = ReadLinks(*document, Namer());
    CheckLinks(*host.Application(), files, rows);
    return rows;
  };
  host.Calls().ResetCounts();
  const std::vector<LinkRow> sound = run();
  const std::uint64_t calls = host.Calls().TotalCalls();
  ASSERT_GT(calls, 20u);
  for (std::uint64_t n = 1; n <= calls; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    // A drawing whose closing failed stays open; the next run starts as the first.
    for (const auto& open : host.OpenDocuments()) {
      if (open != document) host.CloseDocument(open);
    }
    host.Calls().ResetCounts();
    host.Calls().FailNthCall(n, kInjected, "injected");
    std::vector<LinkRow> rows;
    ASSERT_NO_THROW(rows = run());
    host.Calls().ClearFaults();
    ASSERT_GE(host.Calls().TotalCalls(), n);
    const std::string failed = host.Calls().LastFailedMember();
    SCOPED_TRACE(failed);
    // The failure shows on some row, with the host's number; only a drawing
    // opened for the check that then fails to close is no link's fault.
    std::size_t mentions = 0;
    std::set<std::string> hit;
    for (const LinkRow& row : rows) {
      for (const std::string& problem : row.problems) {
        if (problem.find(std::to_string(kInjected)) != std::string::npos) {
          ++mentions;
          hit.insert(row.object);
        }
      }
    }
    EXPECT_EQ(mentions == 0, failed == "Document.Close");
    // Every link of an object the failure did not touch is there as before.
    std::set<std::string> keys;
    for (const LinkRow& row : rows) keys.insert(Key(row));
    for (const LinkRow& row : sound) {
      if (hit.count(row.object) || hit.count("")) continue;
      EXPECT_TRUE(keys.count(Key(row))) << Key(row) << " went missing";
    }
    EXPECT_FALSE(host.IsModified(document));
  }
}

TEST_F(FaultSweep, AFailingCallDuringARelinkLeavesTheFileAsItWas) {
  const auto set = CopySet("moved");
  const RelinkRule rule{"/srv/drawings/site", set.string()};
  const std::string before = Read(set / "site.tsq");
  host.Calls().ResetCounts();
  {
    auto document = Open(set / "site.tsq");
    ASSERT_TRUE(Relink(*document, rule, true, Namer()).saved);
    document->Close(false);
  }
  const std::uint64_t calls = host.Calls().TotalCalls();
  for (std::uint64_t n = 1; n <= calls; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n));
    folder.Write("moved/site.tsq", before);
    std::shared_ptr<host::Document> document;
    host.Calls().FailNthCall(n, kInjected, "injected");
    RelinkResult result;
    try {
      document = Open(set / "site.tsq");
      result = Relink(*document, rule, true, Namer());
    } catch (const host::Error&) {
      // Only the test's own way to the drawing may fail here.
      EXPECT_TRUE(host.Calls().LastFailedMember() == "Application.Documents" ||
                  host.Calls().LastFailedMember() == "Documents.Open")
          << host.Calls().LastFailedMember();
    }
    host.Calls().ClearFaults();
    if (document) {
      if (result.saved) {
        EXPECT_TRUE(result.failures.empty());
      } else {
        EXPECT_FALSE(result.failures.empty());
        EXPECT_EQ(Read(set / "site.tsq"), before);
      }
      document->Close(false);
    }
  }
}

}  // namespace
}  // namespace report
