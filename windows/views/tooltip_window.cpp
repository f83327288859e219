// SPDX-License-Identifier: Apache-2.0
#include "windows/views/tooltip_window.h"

#include "tooltip/frm_tooltip.h"
#include "windows/services/wide_text.h"
#include "windows/views/pixels.h"

namespace windows::views {

namespace {

// Shows the tooltip form as a pop-up window holding one static label. The constructor creates both
// windows hidden and one pixel large, and fixes the frame from the form's style. Show then copies
// the current colours, font, caption and places from the model. Painting reads the copied colours
// and not the form, so a later change in the form appears only at the next Show.
const std::wstring kFormName = L"frmToolTip";
const std::wstring kLabelName = L"Label1";

// Maps the frame flags to window style bits. A thin border without a title bar gives WS_POPUP |
// WS_BORDER. WS_VISIBLE is left out, so creation shows nothing.
DWORD StyleOf(const module::WindowStyle& style) {
  DWORD bits = WS_POPUP;
  if (style.title_bar) bits |= WS_CAPTION | WS_SYSMENU;
  if (style.thin_border) bits |= WS_BORDER;
  return bits;
}

DWORD ExStyleOf(const module::WindowStyle& style) {
  DWORD bits = 0;
  // A tool window is left out of the task bar.
  if (!style.show_in_taskbar) bits |= WS_EX_TOOLWINDOW;
  if (style.topmost) bits |= WS_EX_TOPMOST;
  if (!style.takes_focus) bits |= WS_EX_NOACTIVATE;
  return bits;
}

}  // namespace

ToolTipWindow::ToolTipWindow(platform::Screen& screen, const tooltip::frmToolTip& form)
    : screen_(screen),
      style_(form.Style()),
      back_color_(form.BackColor()),
      label_back_color_(form.Label1().back_color),
      label_fore_color_(form.Label1().fore_color) {
  // Creation already sends messages to HandleMessage before window_ is assigned, which is why that
  // method works on its window argument.
  window_ =
      CreateHandledWindow(*this, ExStyleOf(style_), StyleOf(style_), nullptr, RECT{0, 0, 1, 1});
  SetModelName(window_, kFormName);
  // As a child, the label is destroyed by Windows together with window_, so the destructor does
  // not destroy it separately.
  label_ = CreateControlWindow(L"STATIC", 0, WS_CHILD | SS_LEFT | SS_NOPREFIX, window_,
                               RECT{0, 0, 1, 1});
  SetModelName(label_, kLabelName);
}

ToolTipWindow::~ToolTipWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

void ToolTipWindow::Show(module::Form& form, bool activate) {
  // A form of another type is ignored, leaving the window as it was.
  auto* tooltip = dynamic_cast<tooltip::frmToolTip*>(&form);
  if (tooltip == nullptr) return;
  back_color_ = tooltip->BackColor();
  const module::Label& model = tooltip->Label1();
  label_back_color_ = model.back_color;
  label_fore_color_ = model.fore_color;
  // WM_SETFONT does not hand the font over to the control: it must live as long as the label uses
  // it. Without a font in the model the label keeps its previous one.
  if (const module::FontModel* font = model.Font()) {
    ::SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.For(*font)), FALSE);
  }
  // The static control breaks lines as the measurement did (DrawText).
  ::SetWindowTextW(label_, platform::win32::Widen(model.caption).c_str());
  // Position and size are truncated separately: at 15 twips per pixel, a left of 100 and a width
  // of 100 give 6 and 12 as the edges.
  const RECT label = PixelRect(model.geometry, screen_);
  ::SetWindowPos(label_, nullptr, label.left, label.top, label.right - label.left,
                 label.bottom - label.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (model.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));

  // Brought to the front and shown; the drawing keeps the focus unless the
  // form asks for it and its window takes it.
  const RECT place = PixelRect(form.Geometry(), screen_);
  ::SetWindowPos(window_, style_.topmost ? HWND_TOPMOST : HWND_TOP, place.left, place.top,
                 place.right - place.left, place.bottom - place.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(window_, nullptr, TRUE);
  if (activate && style_.takes_focus) ::SetForegroundWindow(window_);
}

void ToolTipWindow::Hide() {
  if (window_ != nullptr) ::ShowWindow(window_, SW_HIDE);
}

LRESULT ToolTipWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Windows is discarding the handle, so it is forgotten here; the destructor and Hide then do
  // nothing with it.
  if (message == WM_NCDESTROY) window_ = nullptr;
  switch (message) {
    case WM_MOUSEACTIVATE:
      // A click on a window that takes no focus leaves the drawing active.
      if (!style_.takes_focus) return MA_NOACTIVATE;
      return ::DefWindowProcW(window, message, wparam, lparam);
    case WM_ERASEBKGND: {
      RECT client;
      ::GetClientRect(window, &client);
      ::FillRect(reinterpret_cast<HDC>(wparam), &client, BrushOf(back_color_));
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      auto context = reinterpret_cast<HDC>(wparam);
      ::SetBkColor(context, ColorOf(label_back_color_));
      ::SetTextColor(context, ColorOf(label_fore_color_));
      // The brush fills the label's background, while the colours set above apply to its text.
      return reinterpret_cast<LRESULT>(BrushOf(label_back_color_));
    }
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace windows::views
