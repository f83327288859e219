// SPDX-License-Identifier: Apache-2.0
#pragma once
// The user's language, locale id and interface font on POSIX.
//
// The language comes from the first non-empty of LC_ALL, LC_MESSAGES and
// LANG, the variables that choose the language of messages. A value such as
// "de_AT.UTF-8@euro" is read as language "de", territory "AT", codeset
// "UTF-8"; "C", "POSIX" and no value at all mean English. The locale id
// follows the same variable, so that the fonts of the command's windows
// always fit the language of their texts.
//
// The interface font is the face named by TSQ_INTERFACE_FONT, else "Sans",
// the generic face every fontconfig desktop resolves to its interface font
// for the user's language.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/locale.h"

namespace platform::services {

// Reads an environment variable; none (nullptr) when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The parts of a POSIX locale name: language_TERRITORY.codeset@modifier.
struct LocaleName {
  std::string language;   // lower case; empty for "C" and "POSIX"
  std::string territory;  // upper case
  std::string codeset;    // as written
};

// Splits a locale name; "C", "POSIX", "C.UTF-8" and "" give an empty
// language.
LocaleName ParseLocaleName(const std::string& name);

// The numeric locale id of a locale: language and territory when the table
// knows the pair, else the language's main locale, else 1033 (English,
// United States). Korean in the Johab codeset is 2066.
std::int32_t LocaleIdOf(const LocaleName& locale);

class PosixLocale : public Locale {
 public:
  // `lookup` reads the environment; the process environment by default.
  explicit PosixLocale(EnvironmentLookup lookup = DefaultLookup());

  // TSQ_INTERFACE_FONT when set and not empty, else "Sans".
  std::string DefaultInterfaceFontFace() override;
  // The locale id of the message locale (see LocaleIdOf).
  std::int32_t UserLocaleId() override;
  // The language code of the message locale ("en", "de", "ja", else the
  // code as the locale writes it, in lower case); "en" for C and POSIX.
  std::string UserLanguage() override;

  // The message locale's name: the first non-empty of LC_ALL, LC_MESSAGES
  // and LANG; empty when none is set.
  std::string MessageLocaleName() const;

 private:
  static EnvironmentLookup DefaultLookup();
  std::string Variable(const char* name) const;

  EnvironmentLookup lookup_;
};

}  // namespace platform::services
