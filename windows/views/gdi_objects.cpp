// SPDX-License-Identifier: Apache-2.0
#include "windows/views/gdi_objects.h"

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "windows/services/wide_text.h"

namespace windows::views {

namespace {

constexpr module::OleColor kSystemColorFlag = 0x80000000u;

int ScreenDotsPerInchY() {
  HDC screen = ::GetDC(nullptr);
  const int dots = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dots > 0 ? dots : 96;
}

}  // namespace

COLORREF ColorOf(module::OleColor color) {
  // The low byte is the system colour index: 0x80000005 gives index 5, COLOR_WINDOW.
  if ((color & kSystemColorFlag) != 0) return ::GetSysColor(static_cast<int>(color & 0xFFu));
  return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

HBRUSH BrushOf(module::OleColor color) {
  // The system owns these brushes, so they stay out of the map. Callers must delete neither kind,
  // as both are shared.
  if ((color & kSystemColorFlag) != 0) return ::GetSysColorBrush(static_cast<int>(color & 0xFFu));
  // Brushes of plain colours live as long as the library: the command
  // uses very few. Every apartment's windows share them.
  static std::mutex guard;
  static std::unordered_map<module::OleColor, HBRUSH> brushes;
  std::lock_guard<std::mutex> held(guard);
  // A new entry starts as null and is filled under the lock, so two threads can't both create the
  // brush. After a failed creation it stays null and the next call tries again.
  HBRUSH& brush = brushes[color];
  if (brush == nullptr) brush = ::CreateSolidBrush(ColorOf(color));
  return brush;
}

FontCache::~FontCache() {
  for (const auto& [key, font] : fonts_) ::DeleteObject(font);
}

HFONT FontCache::For(const module::FontModel& model) {
  auto key = std::make_tuple(model.name, model.size, model.charset);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  const double points = model.size > 0.0 ? model.size : 8.0;
  // A negative height asks for the character height without internal leading. 8 points at 96 dots
  // per inch are 10.67, rounded to 11, so -11 is passed.
  const int height = -static_cast<int>(std::lround(points * ScreenDotsPerInchY() / 72.0));
  const std::wstring face =
      platform::win32::Widen(model.name.empty() ? "MS Shell Dlg" : model.name);
  HFONT font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             static_cast<DWORD>(model.charset), OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
  if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  // The stock fallback is cached too, so a failed creation isn't repeated; deleting a stock object
  // in the destructor does no harm.
  fonts_.emplace(std::move(key), font);
  return font;
}

}  // namespace windows::views
