// SPDX-License-Identifier: Apache-2.0
#include "windows/views/tooltip_window.h"

#include "tooltip/frm_tooltip.h"
#include "windows/services/wide_text.h"
#include "windows/views/pixels.h"

namespace windows::views {

namespace {

const std::wstring kFormName = L"frmToolTip";
const std::wstring kLabelName = L"Label1";

}  // namespace

ToolTipWindow::ToolTipWindow(platform::Screen& screen)
    : screen_(screen), back_color_(tooltip::kToolTipBackColor) {
  window_ = CreateHandledWindow(*this, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                WS_POPUP | WS_BORDER, nullptr, RECT{0, 0, 1, 1});
  SetModelName(window_, kFormName);
  label_ = CreateControlWindow(L"STATIC", 0, WS_CHILD | SS_LEFT | SS_NOPREFIX, window_,
                               RECT{0, 0, 1, 1});
  SetModelName(label_, kLabelName);
}

ToolTipWindow::~ToolTipWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

void ToolTipWindow::Show(module::Form& form, bool activate) {
  auto* tooltip = dynamic_cast<tooltip::frmToolTip*>(&form);
  if (tooltip == nullptr) return;
  back_color_ = tooltip->BackColor();
  const module::Label& model = tooltip->Label1();
  if (const module::FontModel* font = model.Font()) {
    ::SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.For(*font)), FALSE);
  }
  // The static control breaks lines as the measurement did (DrawText).
  ::SetWindowTextW(label_, platform::win32::Widen(model.caption).c_str());
  const RECT label = PixelRect(model.geometry, screen_);
  ::SetWindowPos(label_, nullptr, label.left, label.top, label.right - label.left,
                 label.bottom - label.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (model.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));

  // Brought to the front and shown; the drawing keeps the focus unless the
  // form asks for it.
  const RECT place = PixelRect(form.Geometry(), screen_);
  ::SetWindowPos(window_, HWND_TOPMOST, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(window_, nullptr, TRUE);
  if (activate) ::SetForegroundWindow(window_);
}

void ToolTipWindow::Hide() {
  if (window_ != nullptr) ::ShowWindow(window_, SW_HIDE);
}

LRESULT ToolTipWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCDESTROY) window_ = nullptr;
  switch (message) {
    case WM_MOUSEACTIVATE:
      // A click on the tooltip leaves the drawing active.
      return MA_NOACTIVATE;
    case WM_ERASEBKGND: {
      RECT client;
      ::GetClientRect(window, &client);
      ::FillRect(reinterpret_cast<HDC>(wparam), &client, BrushOf(back_color_));
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      auto context = reinterpret_cast<HDC>(wparam);
      ::SetBkColor(context, ColorOf(back_color_));
      ::SetTextColor(context, ::GetSysColor(COLOR_INFOTEXT));
      return reinterpret_cast<LRESULT>(BrushOf(back_color_));
    }
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace windows::views
