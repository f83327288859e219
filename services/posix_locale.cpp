// SPDX-License-Identifier: Apache-2.0
#include "services/posix_locale.h"

#include <cstdlib>
#include <string_view>

namespace platform::services {

namespace {

// Turns the locale named in the environment into a numeric locale id and a language code.
// MessageLocaleName picks the variable, ParseLocaleName splits its value, and LocaleIdOf looks the
// parts up in a table. Nothing is kept between calls, so each question reads the environment again
// through the lookup given to the constructor. A name without a usable language ends as 1033 and
// "en".
constexpr std::int32_t kEnglishUnitedStates = 1033;
// Not in the table, because the codeset picks it rather than the territory.
constexpr std::int32_t kKoreanJohab = 2066;

struct LocaleEntry {
  std::string_view language;
  std::string_view territory;
  std::int32_t id;
};

// Locale ids by language and territory. The first entry of a language is
// its main locale, used for a territory the table does not list.
constexpr LocaleEntry kLocaleIds[] = {
    {"en", "US", 1033},  {"en", "GB", 2057}, {"en", "AU", 3081},  {"en", "CA", 4105},
    {"en", "NZ", 5129},  {"en", "IE", 6153}, {"en", "ZA", 7177},  {"en", "IN", 16393},
    {"en", "SG", 18441}, {"de", "DE", 1031}, {"de", "CH", 2055},  {"de", "AT", 3079},
    {"de", "LU", 4103},  {"de", "LI", 5127}, {"ja", "JP", 1041},  {"ko", "KR", 1042},
    {"zh", "CN", 2052},  {"zh", "TW", 1028}, {"zh", "HK", 3076},  {"zh", "SG", 4100},
    {"zh", "MO", 5124},  {"fr", "FR", 1036}, {"fr", "BE", 2060},  {"fr", "CA", 3084},
    {"fr", "CH", 4108},  {"fr", "LU", 5132}, {"es", "ES", 3082},  {"es", "MX", 2058},
    {"es", "AR", 11274}, {"es", "CO", 9226}, {"es", "CL", 13322}, {"es", "US", 21514},
    {"it", "IT", 1040},  {"it", "CH", 2064}, {"nl", "NL", 1043},  {"nl", "BE", 2067},
    {"pt", "BR", 1046},  {"pt", "PT", 2070}, {"sv", "SE", 1053},  {"sv", "FI", 2077},
    {"da", "DK", 1030},  {"nb", "NO", 1044}, {"no", "NO", 1044},  {"nn", "NO", 2068},
    {"fi", "FI", 1035},  {"is", "IS", 1039}, {"pl", "PL", 1045},  {"cs", "CZ", 1029},
    {"sk", "SK", 1051},  {"hu", "HU", 1038}, {"ro", "RO", 1048},  {"bg", "BG", 1026},
    {"hr", "HR", 1050},  {"sl", "SI", 1060}, {"el", "GR", 1032},  {"tr", "TR", 1055},
    {"ru", "RU", 1049},  {"uk", "UA", 1058}, {"be", "BY", 1059},  {"lt", "LT", 1063},
    {"lv", "LV", 1062},  {"et", "EE", 1061}, {"he", "IL", 1037},  {"ar", "SA", 1025},
    {"ar", "EG", 3073},  {"fa", "IR", 1065}, {"hi", "IN", 1081},  {"th", "TH", 1054},
    {"vi", "VN", 1066},  {"id", "ID", 1057}, {"ms", "MY", 1086},  {"ca", "ES", 1027},
    {"eu", "ES", 1069},  {"gl", "ES", 1110},
};

// ASCII only, so the result does not hang on the process locale as std::tolower's would.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Empty text passes, which lets a name without a territory, such as "de", through ParseLocaleName.
bool IsLetters(std::string_view text) {
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Cuts the name from its end: "de_AT.UTF-8@euro" loses "@euro", gives up "UTF-8" as the codeset,
// and leaves "de_AT" to split into "de" and "AT".
LocaleName ParseLocaleName(const std::string& name) {
  std::string_view rest = name;
  rest = rest.substr(0, rest.find('@'));
  LocaleName locale;
  if (auto dot = rest.find('.'); dot != std::string_view::npos) {
    locale.codeset = std::string(rest.substr(dot + 1));
    rest = rest.substr(0, dot);
  }
  std::string_view language = rest;
  std::string_view territory;
  if (auto underscore = rest.find('_'); underscore != std::string_view::npos) {
    language = rest.substr(0, underscore);
    territory = rest.substr(underscore + 1);
  }
  // "C" and "POSIX" name no language; anything that is not a language code
  // (letters only, two to eight of them) is not trusted either, since the
  // code becomes part of a file name.
  if (language == "C" || language == "POSIX" || language.size() < 2 || language.size() > 8 ||
      !IsLetters(language) || !IsLetters(territory)) {
    // The codeset is kept even when the language is refused: "C.UTF-8" gives "UTF-8" with an empty
    // language and territory.
    return LocaleName{{}, {}, locale.codeset};
  }
  // LocaleIdOf compares language and territory exactly, in the table's own case, so "DE_at" has to
  // become "de" and "AT".
  for (char c : language) locale.language += Lower(c);
  for (char c : territory) locale.territory += Upper(c);
  return locale;
}

std::int32_t LocaleIdOf(const LocaleName& locale) {
  // Tested before the table, where "ko" with "KR" would give 1042 whatever the codeset.
  if (locale.language == "ko" && EqualsIgnoringCase(locale.codeset, "JOHAB")) {
    return kKoreanJohab;
  }
  const LocaleEntry* main = nullptr;
  for (const LocaleEntry& entry : kLocaleIds) {
    if (entry.language != locale.language) continue;
    if (entry.territory == locale.territory) return entry.id;
    // Only the first entry of the language is remembered, and the search goes on for an exact
    // match: "de_AT" returns 3079, while "de_BE" or plain "de" falls back to 1031. Moving a
    // language's first entry changes that fallback.
    if (!main) main = &entry;
  }
  return main ? main->id : kEnglishUnitedStates;
}

PosixLocale::PosixLocale(EnvironmentLookup lookup) : lookup_(std::move(lookup)) {}

EnvironmentLookup PosixLocale::DefaultLookup() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

// A missing lookup, an unset variable and an empty one all come out as empty text, so callers test
// for that alone.
std::string PosixLocale::Variable(const char* name) const {
  const char* value = lookup_ ? lookup_(name) : nullptr;
  return value ? std::string(value) : std::string();
}

// The first non-empty variable decides, even when it names no language: LC_ALL=C with LANG=de_DE
// gives "C", and so English.
std::string PosixLocale::MessageLocaleName() const {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = Variable(name);
    if (!value.empty()) return value;
  }
  return {};
}

std::string PosixLocale::DefaultInterfaceFontFace() {
  std::string face = Variable("TSQ_INTERFACE_FONT");
  return face.empty() ? "Sans" : face;
}

std::int32_t PosixLocale::UserLocaleId() {
  return LocaleIdOf(ParseLocaleName(MessageLocaleName()));
}

// Keeps a language that the table lacks: "cy_GB" gives "cy" here, though UserLocaleId answers 1033
// for it.
std::string PosixLocale::UserLanguage() {
  std::string language = ParseLocaleName(MessageLocaleName()).language;
  return language.empty() ? "en" : language;
}

}  // namespace platform::services
