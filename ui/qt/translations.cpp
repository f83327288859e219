// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace desktop {

// Installs translators for the viewer's own texts and for Qt's, and removes both at destruction.
// language_ changes only when the viewer's own file loads: otherwise it stays "en" and Qt's file
// is skipped too, so English texts do not meet dialogs in another language.
ViewerTranslations::ViewerTranslations(const std::string& language) {
  const QString wanted = QString::fromStdString(language);
  // English has a file too: it holds the plural forms ("1 link", "2 links").
  if (!wanted.isEmpty() && viewer_.load("tsqhost_" + wanted, ":/translations")) {
    language_ = language;
  } else {
    (void)viewer_.load("tsqhost_en", ":/translations");
  }
  QCoreApplication::installTranslator(&viewer_);
  if (language_ != "en" &&
      qt_.load("qtbase_" + wanted, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt_);
  }
}

ViewerTranslations::~ViewerTranslations() {
  QCoreApplication::removeTranslator(&qt_);
  QCoreApplication::removeTranslator(&viewer_);
}

}  // namespace desktop
