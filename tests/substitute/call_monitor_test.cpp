// SPDX-License-Identifier: Apache-2.0
#include "substitute/call_monitor.h"

#include <gtest/gtest.h>

#include "host/error.h"
#include "substitute/host.h"

namespace {

using substitute::CallMonitor;

// Checks that calls to host members are counted by name and can be made to fail on demand, both on
// a bare CallMonitor and through a whole substitute host. Enter does both jobs: it counts the
// call, then throws host::Error if a fault set beforehand applies. Counts and faults are separate
// state, so ResetCounts leaves a pending fault in place and ClearFaults leaves the counts.
TEST(CallMonitor, CountsCallsPerMember) {
  CallMonitor monitor;
  monitor.Enter("Sheet.Name");
  monitor.Enter("Sheet.Name");
  monitor.Enter("Attribute.Value");
  EXPECT_EQ(monitor.Calls("Sheet.Name"), 2u);
  EXPECT_EQ(monitor.Calls("Attribute.Value"), 1u);
  EXPECT_EQ(monitor.Calls("Attribute.Name"), 0u);
  EXPECT_EQ(monitor.TotalCalls(), 3u);
}

TEST(CallMonitor, AMemberNamedAtRunTimeCountsWithTheHostsOwnCallsAndCountsListsEveryName) {
  substitute::Host host;
  host.Application()->Refresh();
  host.Calls().Enter("Application.Refresh");
  host.Calls().Enter("Tool.Extra");
  EXPECT_EQ(host.Calls().Calls("Application.Refresh"), 2u);
  // The whole map is compared, so an extra counted name would fail the test as well.
  const std::map<std::string, std::uint64_t, std::less<>> expected = {
      {"Application.Refresh", 2}, {"Tool.Extra", 1}};
  EXPECT_EQ(host.Calls().Counts(), expected);
  host.Calls().FailMember("Tool.Extra", 5, "refused");
  EXPECT_THROW(host.Calls().Enter("Tool.Extra"), host::Error);
  EXPECT_NO_THROW(host.Application()->Refresh()) << "a rule for one name fails only that name";
  host.Calls().ResetCounts();
  EXPECT_TRUE(host.Calls().Counts().empty());
}

TEST(CallMonitor, FailsTheNthCallCountedFromWhenTheRuleIsSet) {
  CallMonitor monitor;
  monitor.Enter("A.X");
  monitor.Enter("A.X");
  // The two calls already made do not count towards the distance. The next A.X is call 1 and B.Y
  // is call 2, so the rule counts calls of any member.
  monitor.FailNthCall(2, 7, "out of memory");
  EXPECT_NO_THROW(monitor.Enter("A.X"));
  try {
    monitor.Enter("B.Y");
    FAIL() << "no fault";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), 7);
    EXPECT_EQ(error.Description(), "out of memory");
  }
  EXPECT_EQ(monitor.Calls("B.Y"), 1u) << "a failed call is still a call";
  EXPECT_NO_THROW(monitor.Enter("B.Y")) << "the rule fires once";
}

TEST(CallMonitor, ResettingCountsKeepsThePendingFaultsDistance) {
  CallMonitor monitor;
  monitor.FailNthCall(3, 5, "x");
  monitor.Enter("A.X");
  monitor.ResetCounts();
  EXPECT_EQ(monitor.TotalCalls(), 0u);
  // One call came before the reset, so this is the second and the next is the third, which fails.
  // Had the reset restarted the distance, the next call would pass.
  monitor.Enter("A.X");
  EXPECT_THROW(monitor.Enter("A.X"), host::Error);
}

TEST(CallMonitor, FailsEveryCallOfAMemberUntilCleared) {
  CallMonitor monitor;
  monitor.FailMember("Attribute.Value", 5, "refused");
  EXPECT_THROW(monitor.Enter("Attribute.Value"), host::Error);
  EXPECT_THROW(monitor.Enter("Attribute.Value"), host::Error);
  EXPECT_NO_THROW(monitor.Enter("Attribute.Name"));
  monitor.ClearFaults();
  EXPECT_NO_THROW(monitor.Enter("Attribute.Value"));
}

TEST(CallMonitor, EveryHostObjectCallIsCountedAndCanFailBeforeItActs) {
  substitute::Host host;
  auto app = host.Application();
  host.Calls().FailMember("Application.SetStatusText", 5, "refused");
  EXPECT_THROW(app->SetStatusText("Pick an object"), host::Error);
  EXPECT_EQ(host.StatusText(), "") << "a failing call changes nothing";
  host.Calls().ClearFaults();
  app->SetStatusText("Pick an object");
  app->SetSuspendedFlag(true);
  EXPECT_TRUE(app->SuspendedFlag());
  host.Components().CreateHighlighter()->Clear();
  // The refused call and the repeated one both count.
  EXPECT_EQ(host.Calls().Calls("Application.SetStatusText"), 2u);
  EXPECT_EQ(host.Calls().Calls("Application.SetSuspendedFlag"), 1u);
  EXPECT_EQ(host.Calls().Calls("Application.SuspendedFlag"), 1u);
  EXPECT_EQ(host.Calls().Calls("Components.CreateHighlighter"), 1u);
  EXPECT_EQ(host.Calls().Calls("Highlighter.Clear"), 1u);
  // Calls of the front end through Host are not the command's calls.
  host.StatusText();
  host.HitTest(0, 0);
  // Two SetStatusText calls plus one each of the other four members make 6; fetching Application()
  // or Components() adds nothing.
  EXPECT_EQ(host.Calls().TotalCalls(), 6u);
}

TEST(CallMonitor, AFailedComponentCreationThrows) {
  substitute::Host host;
  host.Calls().FailNthCall(1, 7, "cannot create");
  EXPECT_THROW(host.Components().CreateResourceLocator(), host::Error);
  // The rule was spent on the first attempt, so the second succeeds.
  EXPECT_NE(host.Components().CreateResourceLocator(), nullptr);
}

}  // namespace
