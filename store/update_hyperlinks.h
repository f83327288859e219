#pragma once

namespace addin {
class Library;
}

namespace store {

// Brings the link sets of the session's sheet into the current layout,
// showing the updating prompt meanwhile.
void UpdateHyperlinks(addin::Library& library);

}  // namespace store
