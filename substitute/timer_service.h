// SPDX-License-Identifier: Apache-2.0
#pragma once
// The host's timers, fired by its event loop (timers.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/timer.h"
#include "substitute/host_part.h"

namespace substitute::detail {

class TimerServiceImpl : public platform::TimerService {
 public:
  explicit TimerServiceImpl(std::weak_ptr<Core> core) : core_(std::move(core)) {}
  std::unique_ptr<platform::Timer> CreateTimer(std::function<void()> tick) override;
  // Fires every enabled timer with an interval above 0 once, in creation
  // order; a timer destroyed meanwhile is skipped.
  void Tick(Core& core);

  struct Entry {
    std::uint64_t id;
    TimerImpl* timer;
  };
  std::vector<Entry> entries;
  std::uint64_t next_id = 1;

 private:
  std::weak_ptr<Core> core_;
};

}  // namespace substitute::detail
