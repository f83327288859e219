/*
 * Does the background flag lookup inside ReportFailures, with false as the starting answer.
 */
#include "interaction/is_background.h"

#include "addin/failure.h"
#include "host/error.h"

namespace interaction {

bool IsBackground(addin::Library& library, const std::shared_ptr<host::Sheet>& sheet) {
  bool flag = false;
  addin::ReportFailures(library, "MGraphics:IsBackground()", [&] {
    host::Sheet& checked = host::Required(sheet);
    // Copied, because the temporary key object that owns the text may be released when this
    // statement ends.
    std::string key = host::Required(checked.BackgroundKey()).Key();
    auto sheets = host::Required(checked.BackgroundSource()).Sheets();
    host::Required(sheets).GetBackgroundFlag(key, flag);
  });
  return flag;
}

}  // namespace interaction
