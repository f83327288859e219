// SPDX-License-Identifier: Apache-2.0
#include "interaction/hover.h"

#include "host/error.h"
#include "interaction/show_cursor.h"
#include "links/names.h"
#include "module/failure.h"
#include "module/library.h"
#include "module/session_controls.h"
#include "tooltip/frm_tooltip.h"

namespace interaction {

// Turns a pointer move into shared state and feedback. The object under the pointer becomes
// CurrentObject, which the menu commands later work on. The cursor and prompt depend on whether
// that object has links or, over empty space, the prompt depends on whether the marks are shown. A
// raised popup flag stops all of this.
void HandlePointerMove(module::Library& library, module::SessionControls& form,
                       const host::MouseEventArgs& args, double& last_x, double& last_y) {
  auto& state = library.State();
  // While a popup menu is up, and after one was dismissed until the next
  // click, moves change nothing.
  if (form.PopupShown()) {
    return;
  }
  module::ReportFailures(library, "frmHyperlinks:kvMouse1_MouseMove()", [&] {
    form.Timer1().SetEnabled(true);
    if (args.x != last_x || args.y != last_y) {
      tooltip::ShowHideTooltipString(library, host::Required(state.ToolTipForm), "",
                                     tooltip::kPointerOffsetX, 0);
    }
    const std::string& file = form.ResourceLibraryPath();
    const std::string* prompt = nullptr;
    if (!args.object) {
      ShowCursor(library, file, kOrdinaryCursor);
      state.CurrentObject.reset();
      prompt = state.LinksShown ? &state.Texts.PromptLinksShown : &state.Texts.PromptIdle;
    } else {
      state.CurrentObject = args.object;
      host::GraphicObject& object = *args.object;
      // Presence is tested first, so the set is fetched only when it exists; a set that is present
      // but empty counts as no links.
      bool linked = object.IsAttributeSetPresent(links::kLinkSetName) &&
                    host::Required(object.AttributeSetInPlace(links::kLinkSetName)).Count() > 0;
      ShowCursor(library, file, linked ? kLinkCursor : kOrdinaryCursor);
      prompt = linked ? &state.Texts.PromptOnLink : &state.Texts.PromptNoLink;
    }
    host::Required(state.HostApplication).SetStatusText(*prompt + state.Texts.PromptSuffix);
    // Stored last: a failure above leaves the old position.
    last_x = args.x;
    last_y = args.y;
  });
}

}  // namespace interaction
