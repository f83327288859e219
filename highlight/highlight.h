// SPDX-License-Identifier: Apache-2.0
#pragma once
// Marking every linked object on the displayed layers of the session's
// sheet, and removing the marks again.
#include <memory>
#include <string>

#include "host/graphic_object.h"

namespace module {
class Library;
}

namespace highlight {

// Switches the marks: off when they are shown, else on; then sets the
// matching prompt.
void ShowLinks(module::Library& library);

// Clears the marks, then marks every object of the session's sheet that has
// links and lies on a displayed layer, with one highlight and one redraw.
void ShowHyperlinks(module::Library& library);

// Removes the link `name` of `object` (store::RemoveHyperlink) and, when
// the marks are shown and the removal went through, marks the linked
// objects again, so that no mark outlives the links of its object.
void RemoveLinkKeepingMarks(module::Library& library,
                            const std::shared_ptr<host::GraphicObject>& object,
                            const std::string& name);

// Whether the layer of that name is displayed on the session's sheet.
bool IsLayerDisplayed(module::Library& library, const std::string& layer);

}  // namespace highlight
