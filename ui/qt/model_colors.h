// SPDX-License-Identifier: Apache-2.0
#pragma once
// The models' colours as the desktop draws them: a system colour by its
// index is the desktop palette's colour of the same role.
#include <QColor>
#include <QPalette>

#include "module/control.h"

namespace desktop {

// The colour of `color` (0x00BBGGRR, or a system colour by its index) with
// the roles of `palette`.
QColor ColorOf(module::OleColor color, const QPalette& palette);

}  // namespace desktop
