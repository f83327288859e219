// SPDX-License-Identifier: Apache-2.0
// The tooltip and the session's hidden form as Win32 windows, held against
// the tables of what they do that the Qt windows are held against too
// (qt: CommandWindows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenshot_support.h"
#include "support/hidden_form_table.h"
#include "support/tooltip_table.h"
#include "window_test_support.h"
#include "windows/services/wide_text.h"
#include "windows/views/driver.h"

namespace {

namespace driver = windows::views::driver;
using com_windows_testing::Pump;
using com_windows_testing::WindowSession;

testing_support::Rgb RgbOf(COLORREF colour) {
  return (static_cast<testing_support::Rgb>(GetRValue(colour)) << 16) |
         (static_cast<testing_support::Rgb>(GetGValue(colour)) << 8) | GetBValue(colour);
}

testing_support::PixelBox BoxOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// A top-level window's frame as its styles ask the window system for it.
testing_support::WindowFrame FrameOf(HWND window) {
  const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR ex_style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
  testing_support::WindowFrame frame;
  frame.title_bar = (style & WS_CAPTION) == WS_CAPTION;
  frame.thin_border = (style & WS_CAPTION) == WS_BORDER && (style & WS_THICKFRAME) == 0;
  // The task bar lists unowned windows that are no tool windows, and those
  // that ask for it.
  frame.in_taskbar =
      (ex_style & WS_EX_APPWINDOW) != 0 ||
      ((ex_style & WS_EX_TOOLWINDOW) == 0 && ::GetWindow(window, GW_OWNER) == nullptr);
  frame.topmost = (ex_style & WS_EX_TOPMOST) != 0;
  frame.takes_focus = (ex_style & WS_EX_NOACTIVATE) == 0;
  return frame;
}

bool DrawingActiveIn(const WindowSession& f) {
  return ::GetActiveWindow() == f.drawing.get() && ::GetForegroundWindow() == f.drawing.get();
}

class Win32ToolTipProbe : public testing_support::ToolTipProbe {
 public:
  explicit Win32ToolTipProbe(const WindowSession& f) : f_(f) {}
  bool Shown() override { return driver::Shown(Window()); }
  testing_support::WindowFrame Frame() override { return FrameOf(Window()); }
  bool DrawingActive() override { return DrawingActiveIn(f_); }
  testing_support::PixelBox Place() override { return BoxOf(driver::PlaceInParent(Window())); }
  testing_support::PixelBox LabelPlace() override { return BoxOf(driver::PlaceInParent(Label())); }
  std::vector<std::string> LabelLines() override {
    std::vector<std::string> lines;
    const std::string text = driver::Text(Label());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
      lines.push_back(text.substr(from, at - from));
    }
    lines.push_back(text.substr(from));
    return lines;
  }
  std::string LabelFace() override {
    auto font = reinterpret_cast<HFONT>(::SendMessageW(Label(), WM_GETFONT, 0, 0));
    LOGFONTW described{};
    if (font == nullptr || ::GetObjectW(font, sizeof(described), &described) == 0) return "";
    return platform::win32::Narrow(described.lfFaceName);
  }
  testing_support::Rgb BackgroundColour() override {
    // Inside the line around the window, right of the label.
    const com_windows_testing::RgbImage image = com_windows_testing::Capture(Window());
    if (image.width < 2 || image.height < 2) return 0xFFFFFFFFu;
    const std::size_t at =
        (static_cast<std::size_t>(image.height - 2) * image.width + (image.width - 2)) * 3;
    return (static_cast<testing_support::Rgb>(image.pixels[at]) << 16) |
           (static_cast<testing_support::Rgb>(image.pixels[at + 1]) << 8) | image.pixels[at + 2];
  }
  testing_support::Rgb TextColour() override {
    // What the window gives the label to draw its text with.
    HDC context = ::CreateCompatibleDC(nullptr);
    ::SendMessageW(Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                   reinterpret_cast<LPARAM>(Label()));
    const COLORREF text = ::GetTextColor(context);
    ::DeleteDC(context);
    return RgbOf(text);
  }
  testing_support::Rgb DesktopToolTipBackground() override {
    return RgbOf(::GetSysColor(COLOR_INFOBK));
  }
  testing_support::Rgb DesktopToolTipText() override {
    return RgbOf(::GetSysColor(COLOR_INFOTEXT));
  }

 private:
  static HWND Window() { return driver::FindForm("frmToolTip"); }
  static HWND Label() { return driver::FindControl(Window(), "Label1"); }

  const WindowSession& f_;
};

class Win32HiddenFormProbe : public testing_support::HiddenFormProbe {
 public:
  Win32HiddenFormProbe(const WindowSession& f, HWND window) : f_(f), window_(window) {}
  bool Shown() override { return driver::Shown(window_); }
  testing_support::WindowFrame Frame() override { return FrameOf(window_); }
  bool DrawingActive() override { return DrawingActiveIn(f_); }
  bool Exists() override { return ::IsWindow(window_) != FALSE; }
  std::string Caption() override { return driver::Text(window_); }
  void CloseFromWindowMenu() override {
    ::SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
  }

 private:
  const WindowSession& f_;
  HWND window_;
};

// The table of what the tooltip does holds for the Win32 window as it
// holds for the Qt window (CommandWindows.TheToolTipKeepsTheFormsFrameFocusPlaceAndColours).
TEST(CommandWindows, TheToolTipKeepsTheFormsFrameFocusPlaceAndColours) {
  testing_support::RunToolTipTable([](const testing_support::ToolTipSteps& steps) {
    WindowSession f;
    ASSERT_TRUE(DrawingActiveIn(f));
    tooltip::frmToolTip& form = *f.State().ToolTipForm;
    form.EnsureLoaded();
    ASSERT_NE(f.binding.EnsureWindow(form), nullptr);
    Win32ToolTipProbe probe(f);
    steps(f.library, form, probe);
    EXPECT_TRUE(f.log.reports.empty());
  });
}

// The table of what the hidden form does holds for the Win32 window as it
// holds for the Qt window (CommandWindows.TheHiddenFormIsNeverShownAndItsCloseEndsTheCommand).
TEST(CommandWindows, TheHiddenFormIsNeverShownAndItsCloseEndsTheCommand) {
  testing_support::RunHiddenFormTable([](const testing_support::HiddenFormSteps& steps) {
    WindowSession f;
    ASSERT_TRUE(DrawingActiveIn(f));
    HWND window = f.binding.EnsureWindow(f.Form());
    ASSERT_NE(window, nullptr);
    Win32HiddenFormProbe probe(f, window);
    steps(f.Form(), probe, [&] {
      f.host.RunPending();
      return f.host.CommandRunning();
    });
    EXPECT_TRUE(f.log.reports.empty());
  });
}

}  // namespace
