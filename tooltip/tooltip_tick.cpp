// SPDX-License-Identifier: Apache-2.0
#include "tooltip/tooltip_tick.h"

#include <memory>
#include <string>

#include "host/error.h"
#include "host/graphic_object.h"
#include "module/module_state.h"
#include "store/link_set.h"
#include "tooltip/frm_tooltip.h"

namespace tooltip {

void ShowCurrentObjectsDefaultLink(module::Library& library) {
  module::ModuleState& state = library.State();
  frmToolTip& form = host::Required(state.ToolTipForm);
  if (!state.CurrentObject) {
    ShowHideTooltipString(library, form, "", kPointerOffsetX, 0);
    return;
  }
  // An object without a default link leaves the name empty, which hides
  // the tooltip.
  std::shared_ptr<host::GraphicObject> object = state.CurrentObject;
  std::string target;
  std::string name;
  store::GetDefaultHyperlink(library, object, target, name);
  ShowHideTooltipString(library, form, name, kPointerOffsetX, 0);
}

}  // namespace tooltip
