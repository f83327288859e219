// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace module {
class Library;
}

namespace store {

// Brings the link sets of the session's sheet into the current layout,
// showing the updating prompt meanwhile.
void UpdateHyperlinks(module::Library& library);

}  // namespace store
