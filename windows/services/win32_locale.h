// SPDX-License-Identifier: Apache-2.0
#pragma once
// The user's locale and the interface font as Windows reports them.
#include "platform/locale.h"

namespace platform::win32 {

class Win32Locale : public Locale {
 public:
  // The face of the stock DEFAULT_GUI_FONT (GetTextFaceW).
  std::string DefaultInterfaceFontFace() override;
  // GetUserDefaultLCID().
  std::int32_t UserLocaleId() override;
  // The ISO 639 code of the user's locale ("en", "de", "ja"); "en" when
  // Windows gives none.
  std::string UserLanguage() override;
};

}  // namespace platform::win32
