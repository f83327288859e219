// SPDX-License-Identifier: Apache-2.0
#pragma once
// The program's texts, UTF-8 in std::string, as Qt's strings.
#include <QString>
#include <string>

namespace desktop {

inline QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace desktop
