// SPDX-License-Identifier: Apache-2.0
#pragma once
// The tooltip (frmToolTip) as a Win32 pop-up window, framed and standing
// among the other windows as the form's style says (a thin border, no title
// bar, a tool window that is not in the task bar, topmost, never
// activated), in the form's and the label's colours. Its one control, the
// static text "Label1", shows the label's caption in the label's font. The
// window and the label take the models' places and sizes (twips through
// the screen service) each time the tooltip is shown.
#include "platform/screen.h"
#include "tooltip/frm_tooltip.h"
#include "windows/views/form_window.h"
#include "windows/views/gdi_objects.h"
#include "windows/views/window_class.h"

namespace windows::views {

class ToolTipWindow : public FormWindow, private WindowHandler {
 public:
  // The window takes the frame of `form`'s style; `form` need not outlive
  // it.
  ToolTipWindow(platform::Screen& screen, const tooltip::frmToolTip& form);
  ~ToolTipWindow() override;
  ToolTipWindow(const ToolTipWindow&) = delete;
  ToolTipWindow& operator=(const ToolTipWindow&) = delete;

  void Show(module::Form& form, bool activate) override;
  void Hide() override;
  HWND Window() const override { return window_; }

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  platform::Screen& screen_;
  const module::WindowStyle style_;
  FontCache fonts_;
  HWND window_ = nullptr;
  HWND label_ = nullptr;
  module::OleColor back_color_ = 0;
  module::OleColor label_back_color_ = 0;
  module::OleColor label_fore_color_ = 0;
};

}  // namespace windows::views
