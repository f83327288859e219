#include "interaction/show_cursor.h"

#include "addin/failure.h"
#include "addin/frm_hyperlinks.h"
#include "addin/library.h"
#include "host/error.h"

namespace interaction {

void ShowCursor(addin::Library& library, const std::string& resource_file, std::int32_t cursor_id) {
  addin::ReportFailures(library, "MHyperlinks:ShowCursor()", [&] {
    host::Required(library.State().CommandForm).kvMouse1().SetMouseCursor(resource_file, cursor_id);
  });
}

}  // namespace interaction
