// SPDX-License-Identifier: Apache-2.0
#include "windows/views/window_class.h"

#include <mutex>
#include <stdexcept>

#include "windows/services/system_error.h"

namespace windows::views {

namespace {

// Gives windows of one shared class their own C++ handlers, and keeps a model name on a window as
// a property. A WindowClass must be alive before CreateHandledWindow is called, and the windows
// must be gone before the last one is destroyed. The handler's address travels through the
// creation parameter into the window's user data, where the window procedure finds it for each
// message. Standard controls keep their own class's procedure and share only the naming and the
// error reporting.
constexpr wchar_t kClassName[] = L"tsqHyperlinks.Window";
constexpr wchar_t kModelNameProperty[] = L"tsqHyperlinks.ModelName";

LRESULT CALLBACK HandledWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find no handler yet and get
  // the default treatment.
  auto* handler = reinterpret_cast<WindowHandler*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // This is the window's last message. The handler was read before the user data is cleared, so it
  // still receives the message and can drop its own handle.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    ClearModelName(window);
  }
  if (handler == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  return handler->HandleMessage(window, message, wparam, lparam);
}

[[noreturn]] void Refused(const char* what) {
  throw std::runtime_error(std::string(what) + ": " +
                           platform::win32::SystemErrorText(::GetLastError()));
}

}  // namespace

// Looks the module up by the address of a function inside it, since GetModuleHandleW(nullptr)
// would name the program even when this code runs in a library. The reference count stays
// unchanged, so callers have nothing to release.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&HandledWindowProc), &module);
  return module;
}

namespace {

// Every binding of the process shares the class, whichever apartment's
// library it belongs to: the first registers it and the last removes it,
// one at a time, so that no binding meets it half registered or removed
// under windows it is about to make.
std::mutex class_guard;
// Counts the living WindowClass objects; read and changed only while class_guard is held.
int class_users = 0;

}  // namespace

WindowClass::WindowClass() {
  std::lock_guard<std::mutex> held(class_guard);
  if (class_users > 0) {
    ++class_users;
    return;
  }
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = HandledWindowProc;
  window_class.hInstance = ThisModule();
  window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = kClassName;
  // A library unloaded without its last binding going may have left it.
  if (::RegisterClassExW(&window_class) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Refused("the command's window class cannot be registered");
  }
  // Counted only once the class is there: if the constructor throws, no destructor runs to take
  // the count back.
  ++class_users;
}

WindowClass::~WindowClass() {
  std::lock_guard<std::mutex> held(class_guard);
  // With two users, the first to go leaves 1 and the class stays; the second reaches 0 and removes
  // it. Windows refuses to unregister a class that still has windows.
  if (--class_users == 0) ::UnregisterClassW(kClassName, ThisModule());
}

HWND CreateHandledWindow(WindowHandler& handler, DWORD ex_style, DWORD style, HWND parent,
                         const RECT& place) {
  // The last argument reaches HandledWindowProc as lpCreateParams. The handler can receive
  // messages before this call returns, so it must be ready for them by then.
  HWND window = ::CreateWindowExW(ex_style, kClassName, L"", style, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, parent,
                                  nullptr, ThisModule(), &handler);
  if (window == nullptr) Refused("a window of the command cannot be created");
  return window;
}

HWND CreateControlWindow(const wchar_t* window_class, DWORD ex_style, DWORD style, HWND parent,
                         const RECT& place) {
  HWND window = ::CreateWindowExW(ex_style, window_class, L"", style, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, parent,
                                  nullptr, ThisModule(), nullptr);
  if (window == nullptr) Refused("a control of the command's window cannot be created");
  return window;
}

void SetModelName(HWND window, const std::wstring& name) {
  // The characters themselves, so that a program built apart reads them.
  ::SetPropW(window, kModelNameProperty,
             reinterpret_cast<HANDLE>(const_cast<wchar_t*>(name.c_str())));
}

// Removes only the property; the characters belong to whoever set the name.
void ClearModelName(HWND window) { ::RemovePropW(window, kModelNameProperty); }

std::wstring ModelNameOf(HWND window) {
  // The property is a bare pointer to the characters, so they are copied into the result, which
  // stays valid after the name is cleared.
  const auto* name = reinterpret_cast<const wchar_t*>(::GetPropW(window, kModelNameProperty));
  return name != nullptr ? std::wstring(name) : std::wstring();
}

}  // namespace windows::views
