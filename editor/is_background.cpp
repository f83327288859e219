// SPDX-License-Identifier: Apache-2.0
#include "editor/is_background.h"

#include "host/error.h"
#include "module/failure.h"

namespace editor {

bool IsBackground(module::Library& library, const std::shared_ptr<host::Sheet>& sheet) {
  // Stays false when the guarded question fails before assigning, so GetSheetNamesFromFile then
  // lists the sheet instead of skipping it.
  bool flag = false;
  module::ReportFailures(library, "MGraphics:IsBackground()",
                         [&] { flag = host::IsBackgroundSheet(host::Required(sheet)); });
  return flag;
}

}  // namespace editor
