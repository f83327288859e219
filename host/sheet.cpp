// SPDX-License-Identifier: Apache-2.0
#include "host/sheet.h"

#include "host/error.h"

namespace host {

// Passes a sheet's background key to its background source and returns the resulting flag.
bool IsBackgroundSheet(Sheet& sheet) {
  bool flag = false;
  // Copied, since the temporary key object may die after this statement.
  const std::string key = Required(sheet.BackgroundKey()).Key();
  auto sheets = Required(sheet.BackgroundSource()).Sheets();
  Required(sheets).GetBackgroundFlag(key, flag);
  return flag;
}

}  // namespace host
