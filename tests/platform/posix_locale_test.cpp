// SPDX-License-Identifier: Apache-2.0
// The user's language and locale id from the POSIX locale variables.
#include "services/posix_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using platform::services::PosixLocale;

// Stands in for the process environment with a fixed set of variables. The map is moved into the
// lambda, so the pointers handed out by c_str() point into storage the lambda itself owns and hold
// as long as that lambda object does.
PosixLocale LocaleWith(std::map<std::string, std::string> variables) {
  return PosixLocale([variables = std::move(variables)](const char* name) -> const char* {
    auto found = variables.find(name);
    // An absent name gives nullptr, as std::getenv does, while a variable set to "" gives a
    // pointer to an empty string; the cases below need the two kept apart.
    return found == variables.end() ? nullptr : found->second.c_str();
  });
}

// The language and the id are checked separately because the codeset can change one without the
// other: ko_KR.UTF-8 and ko_KR.johab are both "ko", but give 1042 and 2066. "C" in LC_ALL counts
// as a value, so it yields "en" even with LANG=de_DE.
TEST(PosixLocale, LanguageAndLocaleIdFollowTheMessageLocale) {
  struct Case {
    std::map<std::string, std::string> variables;
    const char* language;
    std::int32_t locale_id;
  };
  const Case cases[] = {
      {{}, "en", 1033},
      {{{"LANG", "C"}}, "en", 1033},
      {{{"LANG", "POSIX"}}, "en", 1033},
      {{{"LANG", "C.UTF-8"}}, "en", 1033},
      {{{"LANG", "en_US.UTF-8"}}, "en", 1033},
      {{{"LANG", "en_GB.UTF-8"}}, "en", 2057},
      {{{"LANG", "de_DE.UTF-8"}}, "de", 1031},
      {{{"LANG", "de_AT.ISO-8859-15@euro"}}, "de", 3079},
      {{{"LANG", "de_CH"}}, "de", 2055},
      {{{"LANG", "de"}}, "de", 1031},
      {{{"LANG", "ja_JP.eucJP"}}, "ja", 1041},
      {{{"LANG", "ja_JP.UTF-8"}}, "ja", 1041},
      {{{"LANG", "ko_KR.UTF-8"}}, "ko", 1042},
      {{{"LANG", "ko_KR.johab"}}, "ko", 2066},
      {{{"LANG", "zh_TW.UTF-8"}}, "zh", 1028},
      {{{"LANG", "zh_CN.GB18030"}}, "zh", 2052},
      {{{"LANG", "zh_HK.UTF-8"}}, "zh", 3076},
      {{{"LANG", "zh_SG.UTF-8"}}, "zh", 4100},
      {{{"LANG", "fr_CA.UTF-8"}}, "fr", 3084},
      // A territory the table lacks: the language's main locale.
      {{{"LANG", "fr_SN.UTF-8"}}, "fr", 1036},
      // A language the table lacks: its own code, the English locale id.
      {{{"LANG", "eo.UTF-8"}}, "eo", 1033},
      {{{"LANG", "FR_fr"}}, "fr", 1036},
      // What is no locale name is not made into a file name.
      {{{"LANG", "../../etc/passwd"}}, "en", 1033},
      {{{"LANG", "de/../x_DE"}}, "en", 1033},
      // LC_ALL before LC_MESSAGES before LANG; an empty variable is unset.
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "ja", 1041},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, "de", 1031},
      {{{"LC_MESSAGES", ""}, {"LANG", "ja_JP"}}, "ja", 1041},
      // Other categories do not choose the language.
      {{{"LC_CTYPE", "ja_JP.UTF-8"}, {"LANG", "de_DE"}}, "de", 1031},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "en", 1033},
  };
  for (const Case& c : cases) {
    std::string trace;
    // The map sorts by name, so a failing case lists its variables alphabetically, not by
    // precedence: "LANG=ja_JP LC_ALL= LC_MESSAGES=de_DE ".
    for (const auto& [name, value] : c.variables) trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    PosixLocale locale = LocaleWith(c.variables);
    EXPECT_EQ(locale.UserLanguage(), c.language);
    EXPECT_EQ(locale.UserLocaleId(), c.locale_id);
  }
}

// Unset and empty both fall back to "Sans"; a name with blanks comes back whole.
TEST(PosixLocale, TheInterfaceFontIsSansUnlessTheEnvironmentNamesOne) {
  EXPECT_EQ(LocaleWith({}).DefaultInterfaceFontFace(), "Sans");
  EXPECT_EQ(LocaleWith({{"TSQ_INTERFACE_FONT", ""}}).DefaultInterfaceFontFace(), "Sans");
  EXPECT_EQ(LocaleWith({{"TSQ_INTERFACE_FONT", "Noto Sans CJK JP"}}).DefaultInterfaceFontFace(),
            "Noto Sans CJK JP");
}

TEST(PosixLocale, ReadsTheProcessEnvironmentByDefault) {
  const char* before = std::getenv("LC_ALL");
  // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps "was
  // unset" distinct from "was empty", so the right state can be put back.
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("LC_ALL", "de_CH.UTF-8", 1);
  // LC_ALL outranks the other variables, so the result does not depend on the LANG or LC_MESSAGES
  // of whoever runs the test.
  PosixLocale locale;
  EXPECT_EQ(locale.UserLanguage(), "de");
  EXPECT_EQ(locale.UserLocaleId(), 2055);
  // A failed EXPECT does not leave the test, so the restore still runs and later tests in this
  // process see the former LC_ALL.
  if (saved) {
    ::setenv("LC_ALL", saved->c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

}  // namespace
