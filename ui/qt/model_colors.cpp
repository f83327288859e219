// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/model_colors.h"

namespace desktop {

QColor ColorOf(module::OleColor color, const QPalette& palette) {
  if ((color & 0x80000000u) != 0) {
    switch (color & 0xFFu) {
      case 5:  // window background
        return palette.color(QPalette::Base);
      case 7:   // menu text
      case 8:   // window text
      case 18:  // button text
        return palette.color(QPalette::WindowText);
      case 23:  // tooltip text
        return palette.color(QPalette::ToolTipText);
      case 24:  // tooltip background
        return palette.color(QPalette::ToolTipBase);
      default:  // menu, button face and the rest of the desktop's faces
        return palette.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

}  // namespace desktop
