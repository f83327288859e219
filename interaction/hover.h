// SPDX-License-Identifier: Apache-2.0
#pragma once
// Feedback while the pointer moves over the drawing: the object under it
// becomes current, the cursor and the prompt tell whether it carries links,
// and a move hides the tooltip.
#include "host/mouse_control.h"

namespace module {
class Library;
class SessionControls;
}  // namespace module

namespace interaction {

// Handles one pointer move; `last_x`, `last_y` hold the position of the
// last handled move and are updated.
void HandlePointerMove(module::Library& library, module::SessionControls& form,
                       const host::MouseEventArgs& args, double& last_x, double& last_y);

}  // namespace interaction
