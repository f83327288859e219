// SPDX-License-Identifier: Apache-2.0
#pragma once
// The fonts of the command's windows follow the user's language.
#include <cstdint>
#include <optional>

namespace module {
class Form;
class Library;
}  // namespace module

namespace resources {

// The character set and size a control's font takes for a locale.
struct LocaleFont {
  std::int32_t charset = 1;    // 1: the default character set
  std::optional<double> size;  // none: the size stays as designed
};

// The font settings for the locale id `locale_id`: the East Asian locales
// get their character set at 9 points; every other locale the default
// character set at the designed size.
LocaleFont LocaleFontOf(std::int32_t locale_id);

// Sets the form's font to the desktop's interface face at 8 points, and the
// font of each of its controls that has one to that face with the character
// set and size of the user's locale (LocaleFontOf); controls without a font
// are skipped. A failure is reported; the controls not yet visited keep
// their fonts.
void SetInternationalizeFont(module::Library& library, module::Form& form);

}  // namespace resources
