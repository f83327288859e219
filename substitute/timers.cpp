// SPDX-License-Identifier: Apache-2.0
#include "substitute/core.h"
#include "substitute/timer_service.h"

namespace substitute::detail {

// Keeps the host's timers and runs their ticks when Tick is called; the interval's length is not
// measured, it only has to be above 0. The caller of CreateTimer owns the timer, while the service
// lists a bare pointer to it, which the timer's destructor takes out again.
class TimerImpl : public platform::Timer {
 public:
  TimerImpl(std::weak_ptr<Core> core, std::function<void()> tick)
      : core_(std::move(core)), tick_(std::move(tick)) {}
  ~TimerImpl() override {
    // A timer may outlive the core or its service; then there is no list left to leave.
    auto core = core_.lock();
    if (!core || !core->timers) return;
    auto& entries = core->timers->entries;
    std::erase_if(entries,
                  [this](const TimerServiceImpl::Entry& entry) { return entry.timer == this; });
  }
  TimerImpl(const TimerImpl&) = delete;
  TimerImpl& operator=(const TimerImpl&) = delete;

  void SetInterval(std::int32_t milliseconds) override { interval_ = milliseconds; }
  std::int32_t Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }

  bool Due() const { return enabled_ && interval_ > 0; }
  // A copy: the tick may destroy this timer.
  std::function<void()> TickFunction() const { return tick_; }

 private:
  std::weak_ptr<Core> core_;
  std::function<void()> tick_;
  std::int32_t interval_ = 0;
  bool enabled_ = false;
};

std::unique_ptr<platform::Timer> TimerServiceImpl::CreateTimer(std::function<void()> tick) {
  auto timer = std::make_unique<TimerImpl>(core_, std::move(tick));
  entries.push_back(Entry{next_id++, timer.get()});
  return timer;
}

void TimerServiceImpl::Tick(Core& core) {
  // Ids are gathered first because a tick may create or destroy timers and so change `entries`. If
  // 1, 2 and 3 are due and the tick of 1 destroys 2, the lookup of 2 finds nothing and 3 still
  // fires. A timer created by a tick waits for the next call.
  std::vector<std::uint64_t> due;
  for (const Entry& entry : entries) {
    if (entry.timer->Due()) due.push_back(entry.id);
  }
  for (std::uint64_t id : due) {
    TimerImpl* timer = nullptr;
    for (const Entry& entry : entries) {
      if (entry.id == id) timer = entry.timer;
    }
    if (timer == nullptr || !timer->Due()) continue;  // destroyed or stopped meanwhile
    const std::function<void()> tick = timer->TickFunction();
    if (tick) core.Deliver("Timer", tick);
  }
}

}  // namespace substitute::detail
