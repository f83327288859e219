// SPDX-License-Identifier: Apache-2.0
#pragma once
// The window of a form whose style says it is never shown, the hidden
// command form (frmHyperlinks): the window the host's controls are sited
// on, framed as the style says. Closing it from its window menu (WM_CLOSE)
// asks the form to unload, as closing any form does.
#include <string>

#include "windows/views/form_window.h"
#include "windows/views/window_class.h"

namespace windows::views {

class HiddenFormWindow : public FormWindow, private WindowHandler {
 public:
  // `form` must outlive the window (the binding's Forget ends it sooner).
  explicit HiddenFormWindow(module::Form& form);
  ~HiddenFormWindow() override;
  HiddenFormWindow(const HiddenFormWindow&) = delete;
  HiddenFormWindow& operator=(const HiddenFormWindow&) = delete;

  // The form stays hidden whatever it asks (its style's never_shown): it
  // only carries the controls.
  void Show(module::Form& form, bool activate) override;
  void Hide() override {}
  HWND Window() const override { return window_; }

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  module::Form& form_;
  std::wstring name_ = L"frmHyperlinks";
  HWND window_ = nullptr;
};

}  // namespace windows::views
