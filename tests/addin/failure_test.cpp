// SPDX-License-Identifier: Apache-2.0
// The failure helper: one report per failure, with the error's fields as
// they stand or the runtime's number for the command's own faults.
#include "module/failure.h"

#include <gtest/gtest.h>

#include <new>

#include <stdexcept>

#include "host/error.h"
#include "support/session_fixture.h"

namespace {

using testing_support::SessionFixture;

// Passes throwing callables to module::ReportFailures and checks what the session fixture's log
// recorded. A host::Error must arrive with its own number, source, description and help fields,
// while standard exceptions must map to fixed numbers under the command's source name. The last
// test makes the reporting call itself fail and expects no exception to come out.
TEST(Failure, EachKindOfFailureBecomesOneReportWithItsNumber) {
  struct Case {
    const char* name;
    void (*raise)();
    std::int32_t number;
    std::string source;
    std::string description;
  };
  // The overflow, subscript and memory rows expect a fixed description in place of the exception's
  // own text; only the last row keeps it. std::overflow_error is also a std::runtime_error, so the
  // rows for 6 and 5 together show that the narrower type is told apart.
  const Case cases[] = {
      {"host error", [] { throw host::Error(91, "Host", "Object variable not set", "h.chm", 7); },
       91, "Host", "Object variable not set"},
      {"overflow", [] { throw std::overflow_error("too many links"); }, 6, "tsqHyperlinks412",
       "Overflow"},
      {"subscript", [] { throw std::out_of_range("index"); }, 9, "tsqHyperlinks412",
       "Subscript out of range"},
      {"out of memory", [] { throw std::bad_alloc(); }, 7, "tsqHyperlinks412", "Out of memory"},
      {"other", [] { throw std::runtime_error("something else"); }, 5, "tsqHyperlinks412",
       "something else"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the log empty at the start, so the count of one covers
    // this failure alone.
    SessionFixture f;
    bool completed = module::ReportFailures(f.library, "MTest:Procedure()", c.raise);
    EXPECT_FALSE(completed);
    // Stops the test here when nothing was logged, since front() on an empty list is undefined.
    ASSERT_EQ(f.log.reports.size(), 1u);
    const auto& report = f.log.reports.front();
    EXPECT_EQ(report.label, "MTest:Procedure()");
    EXPECT_EQ(report.number, c.number);
    EXPECT_EQ(report.source, c.source);
    EXPECT_EQ(report.description, c.description);
    EXPECT_EQ(report.style, 48);
  }
}

TEST(Failure, TheHostErrorsHelpFileAndContextReachTheReport) {
  SessionFixture f;
  module::ReportFailures(f.library, "MTest:Help()",
                         [] { throw host::Error(1004, "Host", "No sheet", "host.chm", 4711); });
  ASSERT_EQ(f.log.reports.size(), 1u);
  EXPECT_EQ(f.log.reports.front().help_file, "host.chm");
  EXPECT_EQ(f.log.reports.front().help_context, 4711);
}

TEST(Failure, AFailingReporterIsSwallowed) {
  SessionFixture f;
  // Makes the report call fail, so the failure handler meets a second error while dealing with the
  // first.
  f.host.Calls().FailMember("ErrorReporter.ReportError", 70, "Permission denied");
  EXPECT_NO_THROW(module::ReportFailures(f.library, "MTest:Procedure()",
                                         [] { throw host::Error(5, "Host", "bad"); }));
}

}  // namespace
