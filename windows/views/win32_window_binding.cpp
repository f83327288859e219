// SPDX-License-Identifier: Apache-2.0
#include "windows/views/win32_window_binding.h"

#include <vector>

#include "addin/frm_hyperlinks.h"
#include "editor/frm_edit_url.h"
#include "tooltip/frm_tooltip.h"
#include "windows/views/dialog_window.h"
#include "windows/views/hidden_form_window.h"
#include "windows/views/tooltip_window.h"

namespace windows::views {

namespace {

struct ThreadWindows {
  HWND keep;
  std::vector<HWND> disabled;
};

// Disables a top-level window of the thread that is shown and enabled,
// other than the modal one, remembering it.
BOOL CALLBACK DisableOther(HWND window, LPARAM context) {
  auto& windows = *reinterpret_cast<ThreadWindows*>(context);
  if (window != windows.keep && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
    ::EnableWindow(window, FALSE);
    windows.disabled.push_back(window);
  }
  return TRUE;
}

// Enables again, in the reverse order of disabling, the windows a modal
// showing disabled; a window destroyed meanwhile is skipped.
void EnableAgain(std::vector<HWND>& disabled) {
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
    if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
  }
  disabled.clear();
}

}  // namespace

Win32WindowBinding::Win32WindowBinding(platform::Screen& screen) : screen_(screen) {
  RegisterWindow<tooltip::frmToolTip>([this](module::Form& form) {
    return std::make_unique<ToolTipWindow>(screen_, static_cast<tooltip::frmToolTip&>(form));
  });
  RegisterWindow<editor::frmEditURL>([this](module::Form& form) {
    return std::make_unique<DialogWindow>(screen_, static_cast<editor::frmEditURL&>(form));
  });
  RegisterWindow<addin::frmHyperlinks>(
      [](module::Form& form) { return std::make_unique<HiddenFormWindow>(form); });
}

Win32WindowBinding::~Win32WindowBinding() {
  modal_.EndAll();
  // The windows go before the class they belong to.
  windows_.Clear();
}

void Win32WindowBinding::FormShown(const module::Form& form, bool activate) {
  // Forms are the library's, not constants: a window feeds input back.
  auto& mutable_form = const_cast<module::Form&>(form);
  if (FormWindow* window = windows_.Make(mutable_form)) window->Show(mutable_form, activate);
}

void Win32WindowBinding::FormHidden(const module::Form& form) {
  // The windows a modal showing disabled come back before it hides, so that
  // the activation goes back to them, not to another program.
  modal_.End(form);
  if (FormWindow* window = WindowOf(form)) window->Hide();
}

void Win32WindowBinding::RunModal(module::Form& form) {
  if (!form.Loaded() || !form.Visible()) return;
  FormWindow* window = WindowOf(form);
  HWND shown = window != nullptr ? window->Window() : nullptr;
  if (shown == nullptr) {
    form.Hide();
    return;
  }
  ThreadWindows others{shown, {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), DisableOther, reinterpret_cast<LPARAM>(&others));

  std::vector<HWND> disabled = std::move(others.disabled);
  const module::ModalStack::Token showing =
      modal_.Begin(form, [&disabled] { EnableAgain(disabled); });
  MSG message;
  while (!modal_.Ended(showing)) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // The thread is quitting: the loop outside must see it too.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got == -1) break;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  modal_.Finish(showing);
}

HWND Win32WindowBinding::EnsureWindow(module::Form& form) {
  FormWindow* window = windows_.Make(form);
  return window != nullptr ? window->Window() : nullptr;
}

void Win32WindowBinding::Forget(const module::Form& form) {
  windows_.Forget(form);
  modal_.End(form);
}

}  // namespace windows::views
