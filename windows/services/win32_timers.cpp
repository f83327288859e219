// SPDX-License-Identifier: Apache-2.0
#include "windows/services/win32_timers.h"

#include <mutex>
#include <stdexcept>

#include "windows/services/system_error.h"
#include "windows/services/windows_header.h"

namespace platform::win32 {

namespace {

// Delivers timer ticks through a hidden window. CreateTimer gives a WindowTimer an id and lists it
// in timers_; enabling it with a positive interval starts a system timer under that id. Each
// WM_TIMER then goes from the window procedure to Tick, which looks the id up and calls Fire. The
// caller owns the timer while the map holds a plain pointer, so the service must outlive its
// timers, whose destructors still use its window and map.
constexpr wchar_t kWindowClass[] = L"tsqHyperlinksTimerWindow";

LRESULT CALLBACK TimerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER) {
    auto* service = reinterpret_cast<Win32Timers*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Null until the constructor has stored the service pointer in the window.
    if (service) service->Tick(static_cast<std::uintptr_t>(wparam));
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

// Finds the module by the address of a function in it, so that a DLL gets its own handle and not
// the host program's. The reference count stays unchanged, so nothing has to be freed.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&TimerWindowProcedure), &module);
  return module;
}

}  // namespace

class Win32Timers::WindowTimer : public Timer {
 public:
  WindowTimer(Win32Timers& service, std::uintptr_t id, std::function<void()> tick)
      : service_(service), id_(id), tick_(std::move(tick)) {}
  // Unlisting matters because KillTimer leaves WM_TIMER messages that are already queued; Tick
  // then finds no entry and ignores them.
  ~WindowTimer() override {
    Stop();
    service_.timers_.erase(id_);
  }

  void SetInterval(std::int32_t milliseconds) override {
    interval_ = milliseconds;
    Apply();
  }
  std::int32_t Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    Apply();
  }
  bool Enabled() const override { return enabled_; }
  void Fire() {
    // A copy: the tick may end this timer, and with it the function.
    const std::function<void()> tick = tick_;
    tick();
  }

 private:
  // Setting a timer again restarts its count, as a changed interval should.
  void Apply() {
    // Both conditions are needed: an enabled timer with interval 0 stays stopped until SetInterval
    // gives it a positive value.
    if (enabled_ && interval_ > 0) {
      ::SetTimer(static_cast<HWND>(service_.window_), id_, static_cast<UINT>(interval_), nullptr);
      running_ = true;
    } else {
      Stop();
    }
  }
  void Stop() {
    if (running_) ::KillTimer(static_cast<HWND>(service_.window_), id_);
    running_ = false;
  }

  Win32Timers& service_;
  std::uintptr_t id_;
  std::function<void()> tick_;
  std::int32_t interval_ = 0;
  bool enabled_ = false;
  bool running_ = false;
};

Win32Timers::Win32Timers() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = TimerWindowProcedure;
  window_class.hInstance = ThisModule();
  window_class.lpszClassName = kWindowClass;
  // A second service registers nothing new: the class is already there.
  // Services on other threads register one at a time: under Wine a thread
  // told the class exists may not find it yet while another still
  // registers it.
  {
    static std::mutex guard;
    std::lock_guard<std::mutex> held(guard);
    if (!::RegisterClassExW(&window_class) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      throw std::runtime_error("cannot register the timer window: " +
                               SystemErrorText(::GetLastError()));
    }
  }
  HWND window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  window_class.hInstance, nullptr);
  if (!window) {
    throw std::runtime_error("cannot create the timer window: " +
                             SystemErrorText(::GetLastError()));
  }
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = window;
}

Win32Timers::~Win32Timers() { ::DestroyWindow(static_cast<HWND>(window_)); }

std::unique_ptr<Timer> Win32Timers::CreateTimer(std::function<void()> tick) {
  // Ids count up from 1 and are not handed out again, so a late message for an ended timer does
  // not reach a newer one.
  const std::uintptr_t id = next_id_++;
  auto timer = std::make_unique<WindowTimer>(*this, id, std::move(tick));
  timers_[id] = timer.get();
  return timer;
}

void Win32Timers::Tick(std::uintptr_t id) {
  auto found = timers_.find(id);
  if (found != timers_.end()) found->second->Fire();
}

}  // namespace platform::win32
