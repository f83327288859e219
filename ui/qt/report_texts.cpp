// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/report_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

namespace desktop {

namespace {

// The context of the texts below ("ReportTexts"), spelled out at each use so
// that lupdate finds them.
constexpr const char* kContext = "ReportTexts";

// The reasons of the check, "%1" standing for the part it fills in (a name
// in quotes, or the text of a failure).
constexpr const char* kReasons[] = {
    QT_TRANSLATE_NOOP("ReportTexts",
                      "no sheet entry names this drawing link, so following it opens nothing"),
    QT_TRANSLATE_NOOP("ReportTexts",
                      "its path holds a \"!\", which following reads as the start of the sheet "
                      "name, so it would open \"%1\""),
    QT_TRANSLATE_NOOP("ReportTexts", "its sheet entry \"%1\" names no sheet after \"!\""),
    QT_TRANSLATE_NOOP("ReportTexts", "the linked drawing does not exist"),
    QT_TRANSLATE_NOOP("ReportTexts", "the linked drawing could not be opened: %1"),
    QT_TRANSLATE_NOOP("ReportTexts", "the linked drawing does not open: %1"),
    QT_TRANSLATE_NOOP("ReportTexts", "the linked drawing has sheets that could not be read: %1"),
    QT_TRANSLATE_NOOP("ReportTexts",
                      "the sheet \"%1\" of the linked drawing is a background sheet"),
    QT_TRANSLATE_NOOP("ReportTexts", "the linked drawing has no sheet \"%1\""),
    QT_TRANSLATE_NOOP("ReportTexts", "the linked file does not exist"),
    QT_TRANSLATE_NOOP("ReportTexts", "not a well-formed web address: %1"),
    QT_TRANSLATE_NOOP("ReportTexts", "the check failed: %1"),
    QT_TRANSLATE_NOOP("ReportTexts",
                      "a second link of this object is marked default; only the first counts"),
    QT_TRANSLATE_NOOP("ReportTexts", "no link of this object is marked default"),
    QT_TRANSLATE_NOOP("ReportTexts", "a sheet entry without a link of that target on its object"),
};

// Pairs the pattern that recognises a reason with the English literal that is the key of its
// translation.
struct Reason {
  QRegularExpression pattern;  // the English text, "%1" matching anything
  const char* source;
};

// Built on the first call and kept. The patterns match the English texts, so they do not depend on
// the language shown.
const std::vector<Reason>& Reasons() {
  static const std::vector<Reason> reasons = [] {
    std::vector<Reason> all;
    for (const char* source : kReasons) {
      // Split before escaping, since escaping would alter the marker itself. "the check failed:
      // %1" becomes two parts, the second empty, and joining them puts a capturing group where the
      // marker stood.
      QStringList parts = QString::fromUtf8(source).split("%1");
      for (QString& part : parts) part = QRegularExpression::escape(part);
      const QString pattern = parts.join("(.*)");
      // Anchored at both ends, so a reason is recognised only as a whole and not as a piece of a
      // longer text.
      all.push_back({QRegularExpression("^" + pattern + "$"), source});
    }
    return all;
  }();
  return reasons;
}

}  // namespace

// Each literal is repeated inside translate() because lupdate collects literals only. An unknown
// kind comes back as it was given, with its size passed along because a string_view need not end
// in a null.
QString KindText(std::string_view kind) {
  if (kind == "drawing") return QCoreApplication::translate("ReportTexts", "drawing");
  if (kind == "symbol") return QCoreApplication::translate("ReportTexts", "symbol");
  if (kind == "file") return QCoreApplication::translate("ReportTexts", "file");
  if (kind == "web") return QCoreApplication::translate("ReportTexts", "web");
  if (kind == "sheet entry") return QCoreApplication::translate("ReportTexts", "sheet entry");
  if (kind == "unreadable") return QCoreApplication::translate("ReportTexts", "unreadable");
  return QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()));
}

// Finds the known sentence the reason was made from, translates it and puts the captured part
// back. "the check failed: timeout" captures "timeout", which goes untranslated into the
// translated sentence. A reason that matches nothing is returned unchanged.
QString ReasonText(const std::string& reason) {
  const QString text = QString::fromStdString(reason);
  for (const Reason& known : Reasons()) {
    const QRegularExpressionMatch match = known.pattern.match(text);
    if (!match.hasMatch()) continue;
    QString translated = QCoreApplication::translate(kContext, known.source);
    // Reasons without a marker capture nothing, and arg() on a text without a marker would only
    // log a warning.
    return match.lastCapturedIndex() >= 1 ? translated.arg(match.captured(1)) : translated;
  }
  return text;
}

// Any part other than kSheetEntry reads as the target.
QString PartText(report::ChangedPart part) {
  return part == report::ChangedPart::kSheetEntry
             ? QCoreApplication::translate("ReportTexts", "sheet entry")
             : QCoreApplication::translate("ReportTexts", "target");
}

}  // namespace desktop
