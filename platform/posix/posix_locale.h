#pragma once
// The user's language from the POSIX locale variables.
#include "platform/locale.h"

namespace platform::posix {

class PosixLocale : public Locale {
 public:
  std::string DefaultInterfaceFontFace() override { return "Sans"; }
  std::int32_t UserLocaleId() override { return 1033; }
  std::string UserLanguage() override { return "en"; }
};

}  // namespace platform::posix
