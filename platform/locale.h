// SPDX-License-Identifier: Apache-2.0
#pragma once
// The user's language and the interface font of the desktop.
#include <cstdint>
#include <string>

namespace platform {

class Locale {
 public:
  virtual ~Locale() = default;
  // The face name of the desktop's default interface font.
  virtual std::string DefaultInterfaceFontFace() = 0;
  // The user's locale as a numeric locale id (1033 English (United States),
  // 1031 German, 1041 Japanese, ...).
  virtual std::int32_t UserLocaleId() = 0;
  // The user's language as a short code ("en", "de", "ja").
  virtual std::string UserLanguage() = 0;
};

}  // namespace platform
