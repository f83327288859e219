#include "com/windows/win32_window_binding.h"

#include "addin/frm_hyperlinks.h"
#include "editor/frm_edit_url.h"
#include "com/windows/edit_url_window.h"
#include "com/windows/hidden_form_window.h"
#include "com/windows/tooltip_window.h"
#include "tooltip/frm_tooltip.h"

namespace com::windows {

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

}  // namespace

Win32WindowBinding::Win32WindowBinding(platform::Screen& screen) : screen_(screen) {
  RegisterWindow<tooltip::frmToolTip>(
      [this](module::Form&) { return std::make_unique<ToolTipWindow>(screen_); });
  RegisterWindow<editor::frmEditURL>(
      [this](module::Form&) { return std::make_unique<EditUrlWindow>(screen_); });
  RegisterWindow<addin::frmHyperlinks>(
      [](module::Form& form) { return std::make_unique<HiddenFormWindow>(form); });
}

Win32WindowBinding::~Win32WindowBinding() {
  for (Modal& modal : modal_) modal.ended = true;
  // The windows go before the class they belong to.
  windows_.clear();
}

FormWindow* Win32WindowBinding::MakeWindow(module::Form& form) {
  const std::type_index type(typeid(form));
  auto found = windows_.find(&form);
  if (found != windows_.end() && found->second.type == type) return found->second.window.get();
  auto factory = factories_.find(type);
  if (factory == factories_.end()) return nullptr;
  Entry entry{type, factory->second(form)};
  if (!entry.window) return nullptr;
  return windows_.insert_or_assign(&form, std::move(entry)).first->second.window.get();
}

void Win32WindowBinding::FormShown(const module::Form& form, bool activate) {
  // Forms are the library's, not constants: a window feeds input back.
  auto& mutable_form = const_cast<module::Form&>(form);
  if (FormWindow* window = MakeWindow(mutable_form)) window->Show(mutable_form, activate);
}

void Win32WindowBinding::FormHidden(const module::Form& form) {
  // The windows a modal showing disabled come back before it hides, so that
  // the activation goes back to them, not to another program.
  for (Modal& modal : modal_) {
    if (modal.form != &form) continue;
    modal.ended = true;
    EnableAgain(modal);
  }
  if (FormWindow* window = WindowOf(form)) window->Hide();
}

void Win32WindowBinding::EnableAgain(Modal& modal) {
  // In the reverse order of disabling; a window destroyed meanwhile is
  // skipped.
  for (auto it = modal.disabled.rbegin(); it != modal.disabled.rend(); ++it) {
    if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
  }
  modal.disabled.clear();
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

  const std::size_t depth = modal_.size();
  modal_.push_back({&form, false, std::move(others.disabled)});
  MSG message;
  while (!modal_[depth].ended) {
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
  EnableAgain(modal_[depth]);
  modal_.pop_back();
}

HWND Win32WindowBinding::EnsureWindow(module::Form& form) {
  FormWindow* window = MakeWindow(form);
  return window != nullptr ? window->Window() : nullptr;
}

void Win32WindowBinding::Forget(const module::Form& form) {
  for (Modal& modal : modal_) {
    if (modal.form == &form) modal.ended = true;
  }
  windows_.erase(&form);
}

FormWindow* Win32WindowBinding::WindowOf(const module::Form& form) const {
  auto found = windows_.find(&form);
  if (found == windows_.end() || found->second.type != std::type_index(typeid(form))) return nullptr;
  return found->second.window.get();
}

}  // namespace com::windows
