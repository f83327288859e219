// SPDX-License-Identifier: Apache-2.0
#pragma once
// The viewer in the user's language: its own texts from the translations
// built into the program (":/translations/tsqhost_LANG.qm", made from
// ui/qt/translations/*.ts), and the texts of Qt's standard dialogs from
// the system's Qt translations (qtbase_LANG.qm), when installed.
#include <QTranslator>
#include <string>

namespace desktop {

class ViewerTranslations {
 public:
  // Installs the translations for `language` ("en", "de", "ja", ...) in the
  // running application; a language the viewer has none for gets English.
  explicit ViewerTranslations(const std::string& language);
  // Removes them again.
  ~ViewerTranslations();
  ViewerTranslations(const ViewerTranslations&) = delete;
  ViewerTranslations& operator=(const ViewerTranslations&) = delete;

  // The language of the viewer's own texts now ("en" when none other).
  const std::string& Language() const { return language_; }

 private:
  QTranslator viewer_;
  QTranslator qt_;
  std::string language_ = "en";
};

}  // namespace desktop
