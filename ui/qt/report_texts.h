// SPDX-License-Identifier: Apache-2.0
#pragma once
// The link report's words in the viewer's language: a link's kind, the
// reasons the check gives, the part of a link a relink moves. The report
// writes them in English; those the viewer knows are shown translated,
// with their quoted names and failure texts kept as they are, and any
// other is shown as the report wrote it.
#include <QString>
#include <string>
#include <string_view>

#include "report/relink_words.h"

namespace desktop {

// "drawing", "symbol", "file", "web", "sheet entry", "unreadable".
QString KindText(std::string_view kind);
// One reason of a broken link, as the check gives it.
QString ReasonText(const std::string& reason);
QString PartText(report::ChangedPart part);

}  // namespace desktop
