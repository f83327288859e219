// SPDX-License-Identifier: Apache-2.0
// The tooltip as a Win32 window: shown where and as large as its model says,
// with the model's text and font, topmost and without taking the focus from
// the drawing; hidden again by an empty text. The hidden command form has a
// window that is never shown and that ends the command when closed.
#include <gtest/gtest.h>

#include <string>

#include "screenshot_support.h"
#include "tooltip/frm_tooltip.h"
#include "window_test_support.h"
#include "windows/services/wide_text.h"
#include "windows/views/driver.h"

namespace {

namespace driver = windows::views::driver;
using com_windows_testing::Pump;
using com_windows_testing::WindowSession;

// Checks the tooltip's window and the hidden command form's window against their models, using
// real window handles. Each case opens its own WindowSession, changes the form through the
// module's calls, finds the window by its form name through the driver, and compares what Windows
// reports with the model. Models measure in twips and windows in pixels, so positions are
// converted before they are compared. The drawing window must be active before a tooltip is shown,
// or the focus checks afterwards would prove nothing.
RECT ScreenRectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

// A child's rectangle in its parent's client coordinates.
RECT ClientRectIn(HWND child) {
  // Both corners are mapped in one call, which treats the RECT as two points; the window must have
  // a parent for the result to be relative to it.
  RECT rect = ScreenRectOf(child);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ExpectPlacedAt(const RECT& rect, const module::FormGeometry& model, std::int32_t tx,
                    std::int32_t ty) {
  // Twips become pixels by integer division, dropping any remainder: at 15 twips per pixel a left
  // of 1510 is expected at pixel 100.
  EXPECT_EQ(rect.left, model.left / tx);
  EXPECT_EQ(rect.top, model.top / ty);
  EXPECT_EQ(rect.right - rect.left, model.width / tx);
  EXPECT_EQ(rect.bottom - rect.top, model.height / ty);
}

TEST(ToolTipWindow, ShowsTheModelWhereItSaysWithoutTakingTheFocus) {
  struct Case {
    const char* language;
    const char* text;
  };
  // The texts cover one line, two lines split by a carriage return and line feed, and characters
  // of three UTF-8 bytes each.
  for (const Case& c : {Case{"en", "Garage door"}, Case{"de", "Garagentor\r\nzweite Zeile"},
                        Case{"ja", "\xE8\xBB\x8A\xE5\xBA\xAB\xE3\x81\xAE\xE6\x89\x89"}}) {
    SCOPED_TRACE(c.text);
    WindowSession f(c.language);
    // Settles the starting state: only if the drawing has the focus now do the same checks after
    // the showing tell that the tooltip left it alone.
    ASSERT_EQ(::GetActiveWindow(), f.drawing.get());
    ASSERT_EQ(::GetForegroundWindow(), f.drawing.get());
    tooltip::frmToolTip& form = *f.State().ToolTipForm;
    tooltip::ShowHideTooltipString(f.library, form, c.text, tooltip::kPointerOffsetX, 0);
    Pump();

    HWND window = driver::FindForm("frmToolTip");
    ASSERT_NE(window, nullptr);
    HWND label = driver::FindControl(window, "Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(driver::Shown(window));
    EXPECT_EQ(driver::Text(label), c.text);
    const std::int32_t tx = f.win32_screen.TwipsPerPixelX();
    const std::int32_t ty = f.win32_screen.TwipsPerPixelY();
    ExpectPlacedAt(ScreenRectOf(window), form.Geometry(), tx, ty);
    // The label's model position is relative to the form, so it is compared in client coordinates,
    // while the form itself is compared on the screen.
    ExpectPlacedAt(ClientRectIn(label), form.Label1().geometry, tx, ty);

    const LONG_PTR ex_style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_NE(ex_style & WS_EX_TOPMOST, 0);
    EXPECT_NE(ex_style & WS_EX_TOOLWINDOW, 0) << "not in the task bar";
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the masked style equals WS_BORDER only
    // when the border is there and the title bar is not.
    EXPECT_EQ(::GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, WS_BORDER)
        << "a thin border, no title bar";
    EXPECT_EQ(::GetActiveWindow(), f.drawing.get());
    EXPECT_EQ(::GetForegroundWindow(), f.drawing.get());
    // The capture comes from the screen, so this looks at what was really painted; a picture in
    // one flat colour fails the next check.
    const com_windows_testing::RgbImage image = com_windows_testing::Capture(window);
    EXPECT_TRUE(com_windows_testing::HasContent(image));
    EXPECT_FALSE(
        com_windows_testing::SaveScreenshot(image, std::string("tooltip-") + c.language).empty());

    // The same call with an empty text hides the tooltip; the window is kept, so its handle can
    // still be asked whether it is shown.
    tooltip::ShowHideTooltipString(f.library, form, "", tooltip::kPointerOffsetX, 0);
    Pump();
    EXPECT_FALSE(driver::Shown(window));
    EXPECT_EQ(::GetActiveWindow(), f.drawing.get());
    EXPECT_TRUE(f.log.reports.empty());
  }
}

TEST(ToolTipWindow, SetsTheLabelsFontWithItsCharacterSet) {
  struct Case {
    module::FontModel font;
  };
  for (const Case& c : {Case{{"Arial", 8.0, 0}}, Case{{"MS UI Gothic", 9.0, 128}}}) {
    SCOPED_TRACE(c.font.name);
    WindowSession f;
    tooltip::frmToolTip& form = *f.State().ToolTipForm;
    // The label's font is replaced on the loaded form before any text is shown, so the control has
    // to take it from the model.
    form.EnsureLoaded();
    *form.Label1().Font() = c.font;
    tooltip::ShowHideTooltipString(f.library, form, "Shed", tooltip::kPointerOffsetX, 0);
    HWND label = driver::FindControl(driver::FindForm("frmToolTip"), "Label1");
    ASSERT_NE(label, nullptr);
    // A control that uses the system font answers WM_GETFONT with null, so a handle here means
    // that a font was set.
    auto font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW described{};
    ASSERT_NE(::GetObjectW(font, sizeof(described), &described), 0);
    // The description holds the face name the font was created with, not the face the system
    // picked to draw it, so the fonts need not be installed.
    EXPECT_EQ(platform::win32::Narrow(described.lfFaceName), c.font.name);
    EXPECT_EQ(described.lfCharSet, c.font.charset);
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // A negative height asks for character height without internal leading. Points are turned into
    // pixels and rounded: at 96 dpi, 8 points give 10.67 and so -11, and 9 points give 12 and so
    // -12.
    EXPECT_EQ(described.lfHeight, -static_cast<LONG>(c.font.size * dpi / 72.0 + 0.5));
  }
}

TEST(HiddenFormWindow, IsNeverShownAndClosingItEndsTheCommand) {
  WindowSession f;
  HWND window = f.binding.EnsureWindow(f.Form());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(driver::FindForm("frmHyperlinks"), window);
  // Even an explicit Show must leave this window invisible.
  f.Form().Show(true);
  Pump();
  EXPECT_FALSE(driver::Shown(window));
  // The command must still be running here, or its end below could not be put down to the closing.
  ASSERT_TRUE(f.host.CommandRunning());

  ::SendMessageW(window, WM_CLOSE, 0, 0);
  // The end of the command is checked only after the host has run its pending work, not straight
  // after the close message returns.
  f.host.RunPending();
  EXPECT_FALSE(f.host.CommandRunning());
  EXPECT_TRUE(f.Form().Loaded()) << "the form keeps the host's controls";
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_TRUE(f.log.reports.empty());
}

}  // namespace
