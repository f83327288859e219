// SPDX-License-Identifier: Apache-2.0
// Window timers tick while the thread dispatches messages, stop when
// disabled, and may be ended from their own tick.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "windows/services/win32_timers.h"
#include "windows/services/windows_header.h"

namespace {

// The longest a wait for ticks lasts: far beyond any timer here, for a
// loaded machine whose Wine is slow to deliver the first, and well inside
// the test's own deadline.
constexpr std::chrono::seconds kTickDeadline{60};

// Dispatches this thread's messages until `done` holds or `limit` passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  }
  return true;
}

// Dispatches this thread's messages until a witness timer of `interval_ms`
// has ticked `ticks` times (false: it did not, within the deadline). A
// timer of a shorter interval that still ran would come due before each of
// the witness's ticks, however late the thread gets round to them, so the
// witness shows that timer's silence by ticks rather than by time slept.
bool PumpForWitnessTicks(platform::win32::Win32Timers& timers, int interval_ms, int ticks) {
  int seen = 0;
  auto witness = timers.CreateTimer([&] { ++seen; });
  witness->SetInterval(interval_ms);
  witness->SetEnabled(true);
  return PumpUntil([&] { return seen >= ticks; }, kTickDeadline);
}

TEST(Win32Timers, AnEnabledTimerTicksAndADisabledOneDoesNot) {
  platform::win32::Win32Timers timers;
  int ticks = 0;
  auto timer = timers.CreateTimer([&] { ++ticks; });
  EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 0);
  timer->SetEnabled(true);
  EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, std::chrono::milliseconds(200)))
      << "interval 0 does not tick";
  timer->SetInterval(10);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }, kTickDeadline));
  timer->SetEnabled(false);
  const int stopped_at = ticks;
  ASSERT_TRUE(PumpForWitnessTicks(timers, 30, 3));
  EXPECT_EQ(ticks, stopped_at);
}

// What a tick holds lives until the tick is over, even when the tick ends
// its own timer (as a command that ends from its timer does).
struct HeldByTheTick {
  const bool& ticking;
  bool& gone_while_ticking;
  ~HeldByTheTick() { gone_while_ticking = gone_while_ticking || ticking; }
};

TEST(Win32Timers, ATimerEndedInItsOwnTickTicksNoMore) {
  platform::win32::Win32Timers timers;
  std::unique_ptr<platform::Timer> timer;
  int ticks = 0;
  bool ticking = false;
  bool gone_while_ticking = false;
  auto held = std::make_shared<HeldByTheTick>(HeldByTheTick{ticking, gone_while_ticking});
  timer = timers.CreateTimer([&ticks, &ticking, &timer, held] {
    ticking = true;
    ++ticks;
    timer.reset();
    ticking = false;
  });
  held.reset();
  timer->SetInterval(10);
  timer->SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks > 0; }, kTickDeadline));
  ASSERT_TRUE(PumpForWitnessTicks(timers, 30, 3));
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(gone_while_ticking) << "the running tick's function was destroyed under it";
}

}  // namespace
