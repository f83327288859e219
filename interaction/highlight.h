#pragma once
// Marking every linked object on the displayed layers of the session's
// sheet, and removing the marks again.
#include <string>

namespace addin {
class Library;
}

namespace interaction {

// Switches the marks: off when they are shown, else on; then sets the
// matching prompt.
void ShowLinks(addin::Library& library);

// Clears the marks, then marks every object of the session's sheet that has
// links and lies on a displayed layer, with one highlight and one redraw.
void ShowHyperlinks(addin::Library& library);

// Whether the layer of that name is displayed on the session's sheet.
bool IsLayerDisplayed(addin::Library& library, const std::string& layer);

}  // namespace interaction
