// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A message-driven timer on the user-interface thread. It ticks every
// Interval() milliseconds while enabled and its interval is above 0.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetInterval(std::int32_t milliseconds) = 0;
  virtual std::int32_t Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
};

class TimerService {
 public:
  virtual ~TimerService() = default;
  // A new timer, disabled with interval 0, that calls `tick` on each tick
  // for as long as the timer lives.
  virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> tick) = 0;
};

}  // namespace platform
