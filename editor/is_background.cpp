#include "editor/is_background.h"

#include "host/error.h"
#include "module/failure.h"

namespace editor {

bool IsBackground(module::Library& library, const std::shared_ptr<host::Sheet>& sheet) {
  bool flag = false;
  module::ReportFailures(library, "MGraphics:IsBackground()",
                         [&] { flag = BackgroundFlagOf(host::Required(sheet)); });
  return flag;
}

bool BackgroundFlagOf(host::Sheet& sheet) {
  bool flag = false;
  std::string key = host::Required(sheet.BackgroundKey()).Key();
  auto sheets = host::Required(sheet.BackgroundSource()).Sheets();
  host::Required(sheets).GetBackgroundFlag(key, flag);
  return flag;
}

}  // namespace editor
