// SPDX-License-Identifier: Apache-2.0
#include "windows/services/win32_screen.h"

#include <cmath>

#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace platform::win32 {

namespace {

// Answers questions about the pointer and the display. The pointer stays in pixels, while text
// sizes are converted to twips. Code that needs the screen's device context borrows it through
// ScreenContext, which gives it back at the end of the scope.
constexpr int kTwipsPerInch = 1440;

// The screen's device context for the length of a scope.
class ScreenContext {
 public:
  ScreenContext() : context_(::GetDC(nullptr)) {}
  ~ScreenContext() {
    if (context_) ::ReleaseDC(nullptr, context_);
  }
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
  HDC get() const { return context_; }

 private:
  HDC context_;
};

std::int32_t TwipsPerPixel(int axis) {
  ScreenContext screen;
  const int dots = screen.get() ? ::GetDeviceCaps(screen.get(), axis) : 0;
  // Integer division: 96 dots give 15 twips, 144 give 10. The fallback of 96 also keeps a missing
  // context or a zero reading from dividing by zero.
  return kTwipsPerInch / (dots > 0 ? dots : 96);
}

}  // namespace

PixelPoint Win32Screen::PointerPosition() {
  POINT point{};
  if (!::GetCursorPos(&point)) return {};
  return {point.x, point.y};
}

std::int32_t Win32Screen::TwipsPerPixelX() { return TwipsPerPixel(LOGPIXELSX); }
std::int32_t Win32Screen::TwipsPerPixelY() { return TwipsPerPixel(LOGPIXELSY); }

TwipSize Win32Screen::MeasureText(const std::string& face, double points, const std::string& text) {
  ScreenContext screen;
  if (!screen.get()) return {};
  const int dpi_y = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
  // A negative height asks for character height without internal leading. 10 points at 96 dots are
  // 13.33 pixels, so -13.
  const int height = -static_cast<int>(std::lround(points * dpi_y / 72.0));
  HFONT font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, Widen(face).c_str());
  // The old font is kept so that it can be selected back before the new one is deleted; a font
  // must not be deleted while a context still uses it.
  HGDIOBJ previous = ::SelectObject(screen.get(), font);
  std::wstring wide = Widen(text);
  RECT bounds{};
  ::DrawTextW(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX);
  ::SelectObject(screen.get(), previous);
  ::DeleteObject(font);
  return {(bounds.right - bounds.left) * TwipsPerPixelX(),
          (bounds.bottom - bounds.top) * TwipsPerPixelY()};
}

}  // namespace platform::win32
