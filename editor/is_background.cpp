#include "editor/is_background.h"

#include "host/error.h"
#include "module/failure.h"

namespace editor {

bool IsBackground(module::Library& library, const std::shared_ptr<host::Sheet>& sheet) {
  bool flag = false;
  module::ReportFailures(library, "MGraphics:IsBackground()", [&] {
    host::Sheet& checked = host::Required(sheet);
    std::string key = host::Required(checked.BackgroundKey()).Key();
    auto sheets = host::Required(checked.BackgroundSource()).Sheets();
    host::Required(sheets).GetBackgroundFlag(key, flag);
  });
  return flag;
}

}  // namespace editor
