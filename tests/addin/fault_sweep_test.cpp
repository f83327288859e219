// SPDX-License-Identifier: Apache-2.0
// Session start and end with each host call they make failing in turn:
// nothing escapes into the host, the failure is reported once under one of
// the session's labels, and the command still answers the next events.
#include <gtest/gtest.h>

#include <set>

#include "support/session_fixture.h"

namespace {

using testing_support::SessionFixture;
using testing_support::SmallDrawing;

constexpr std::int32_t kInjected = 31337;

const std::set<std::string> kSessionLabels = {
    "CHyperlinks::Command_Initialize()",
    "CHyperlinks::Class_Initialize()",
    "frmHyperlinks:Form_Load()",
    "frmHyperlinks:kvCommand1_Initialize()",
    "frmHyperlinks:kvCommand1_Terminate()",
    "frmHyperlinks:LoadResourceStrings()",
    "frmHyperlinks:ExitHyperlink()",
    "MHyperlinks:ApplicationInit()",
    "MHyperlinks:UpdateHyperlinks()",
    "MRegistry::GetResourceString()",
};

// Calls whose failure the end of a session ignores.
const std::set<std::string> kIgnoredWhileReleasing = {"Highlighter.Clear"};

// Runs `operation` once to count its host calls, then again once per call
// with that call failing, and checks what each run reported.
template <class Prepare, class Operation>
void SweepFailures(Prepare prepare, Operation operation) {
  std::uint64_t calls = 0;
  {
    SessionFixture f;
    prepare(f);
    f.host.Calls().ResetCounts();
    operation(f);
    calls = f.host.Calls().TotalCalls();
    ASSERT_TRUE(f.log.reports.empty()) << f.log.Labels().front();
  }
  ASSERT_GT(calls, 0u);
  for (std::uint64_t n = 1; n <= calls; ++n) {
    SCOPED_TRACE("failing call " + std::to_string(n) + " of " + std::to_string(calls));
    SessionFixture f;
    prepare(f);
    f.host.Calls().FailNthCall(n, kInjected, "injected failure");
    operation(f);

    std::size_t injected = 0;
    for (const auto& report : f.log.reports) {
      EXPECT_TRUE(kSessionLabels.count(report.label)) << report.label;
      EXPECT_EQ(report.style, 48);
      injected += report.number == kInjected;
    }
    const std::string& failed = f.host.Calls().LastFailedMember();
    SCOPED_TRACE("failing " + failed);
    if (kIgnoredWhileReleasing.count(failed)) {
      // Releasing the session's objects drops failures without a report.
      EXPECT_EQ(injected, 0u);
    } else if (f.log.escaped.empty()) {
      EXPECT_EQ(injected, 1u);
    } else {
      // Only preparing the mouse runs outside the session's failure
      // handling; its failure goes to the host, unreported.
      EXPECT_EQ(f.log.escaped.size(), 1u);
      EXPECT_EQ(injected, 0u);
    }

    // The command still answers: a move, a tick and the end of the command.
    f.host.Calls().ClearFaults();
    f.log.escaped.clear();
    f.host.MouseMove(9, 9, f.host.FindObject("linked"));
    f.host.Tick();
    if (f.State().CommandForm && f.State().CommandForm->Loaded()) {
      f.Form().ExitHyperlink();
    }
    f.host.RunPending();
    EXPECT_TRUE(f.log.escaped.empty());
  }
}

TEST(FaultSweep, SessionStart) {
  SweepFailures([](SessionFixture& f) { f.Open(SmallDrawing(), "plan.tsq"); },
                [](SessionFixture& f) { f.Start(); });
}

TEST(FaultSweep, SessionEnd) {
  SweepFailures(
      [](SessionFixture& f) {
        f.Open(SmallDrawing(), "plan.tsq");
        f.Start();
      },
      [](SessionFixture& f) {
        f.Form().ExitHyperlink();
        f.host.RunPending();
      });
}

}  // namespace
