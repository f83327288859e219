// SPDX-License-Identifier: Apache-2.0
#pragma once
// Window timers (SetTimer) on the thread that creates the service: they
// tick while that thread dispatches its messages, in a modal loop too (a
// popup menu's, a dialog's).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/timer.h"

namespace platform::win32 {

class Win32Timers : public TimerService {
 public:
  // Creates the hidden message-only window that receives the ticks.
  Win32Timers();
  ~Win32Timers() override;
  Win32Timers(const Win32Timers&) = delete;
  Win32Timers& operator=(const Win32Timers&) = delete;

  std::unique_ptr<Timer> CreateTimer(std::function<void()> tick) override;

  // Runs the tick of timer `id`; for the window procedure.
  void Tick(std::uintptr_t id);

 private:
  class WindowTimer;

  void* window_ = nullptr;  // HWND
  std::uintptr_t next_id_ = 1;
  std::map<std::uintptr_t, WindowTimer*> timers_;
};

}  // namespace platform::win32
