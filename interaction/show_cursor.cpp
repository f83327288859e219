// SPDX-License-Identifier: Apache-2.0
#include "interaction/show_cursor.h"

#include "host/error.h"
#include "module/failure.h"
#include "module/library.h"
#include "module/session_controls.h"

namespace interaction {

// Passes the cursor choice on to the mouse control of the command's form, which must be present in
// the state, and runs under ReportFailures.
void ShowCursor(module::Library& library, const std::string& resource_file,
                std::int32_t cursor_id) {
  module::ReportFailures(library, "MHyperlinks:ShowCursor()", [&] {
    host::Required(library.State().CommandForm).kvMouse1().SetMouseCursor(resource_file, cursor_id);
  });
}

}  // namespace interaction
