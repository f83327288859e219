// SPDX-License-Identifier: Apache-2.0
#pragma once
// The tooltip (frmToolTip) as a Win32 pop-up window: a thin border and no
// title bar, a tool window (not in the task bar) that is topmost and never
// activated, in the system's tooltip colours. Its one control, the static
// text "Label1", shows the label's caption in the label's font. The window
// and the label take the models' places and sizes (twips through the
// screen service) each time the tooltip is shown.
#include "platform/screen.h"
#include "windows/views/form_window.h"
#include "windows/views/gdi_objects.h"
#include "windows/views/window_class.h"

namespace windows::views {

class ToolTipWindow : public FormWindow, private WindowHandler {
 public:
  explicit ToolTipWindow(platform::Screen& screen);
  ~ToolTipWindow() override;
  ToolTipWindow(const ToolTipWindow&) = delete;
  ToolTipWindow& operator=(const ToolTipWindow&) = delete;

  void Show(module::Form& form, bool activate) override;
  void Hide() override;
  HWND Window() const override { return window_; }

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  platform::Screen& screen_;
  FontCache fonts_;
  HWND window_ = nullptr;
  HWND label_ = nullptr;
  module::OleColor back_color_ = 0;
};

}  // namespace windows::views
