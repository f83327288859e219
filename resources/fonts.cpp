// SPDX-License-Identifier: Apache-2.0
#include "resources/fonts.h"

#include "module/failure.h"
#include "module/form.h"
#include "module/library.h"

namespace resources {

namespace {

struct LocaleFontEntry {
  std::int32_t locale_id;
  std::int32_t charset;
};

// Locales whose script needs its own character set; their fonts are set at
// 9 points, where the ideographs stay legible.
constexpr LocaleFontEntry kLocaleFonts[] = {
    {1028, 136},  // Chinese (Taiwan): Big5
    {1041, 128},  // Japanese: Shift JIS
    {1042, 129},  // Korean: Hangul
    {2052, 134},  // Chinese (PRC): GB 2312
    {2066, 130},  // Korean (Johab): Johab
    {3076, 136},  // Chinese (Hong Kong): Big5
    {4100, 136},  // Chinese (Singapore): Big5
};
constexpr double kEastAsianSize = 9.0;
constexpr double kFormSize = 8.0;

}  // namespace

LocaleFont LocaleFontOf(std::int32_t locale_id) {
  for (const LocaleFontEntry& entry : kLocaleFonts) {
    if (entry.locale_id == locale_id) return {entry.charset, kEastAsianSize};
  }
  return {};
}

void SetInternationalizeFont(module::Library& library, module::Form& form) {
  module::ReportFailures(library, "MI18NUtilities:SetInternationalizeFont()", [&] {
    platform::Locale& locale = library.Platform().Locale();
    const std::string face = locale.DefaultInterfaceFontFace();
    form.Font().name = face;
    form.Font().size = kFormSize;
    const LocaleFont locale_font = LocaleFontOf(locale.UserLocaleId());
    for (module::Control* control : form.Controls()) {
      module::FontModel* font = control ? control->Font() : nullptr;
      if (!font) continue;  // a timer, a host control, a common dialog
      font->name = face;
      font->charset = locale_font.charset;
      if (locale_font.size) font->size = *locale_font.size;
    }
  });
}

}  // namespace resources
