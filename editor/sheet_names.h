// SPDX-License-Identifier: Apache-2.0
#pragma once
// The sheets a drawing link may open: the drawing is opened through the
// host for its sheet names.
#include <cstdint>
#include <string>
#include <vector>

namespace module {
class Library;
}

namespace editor {

// The names of the sheets of the drawing at `path` that are not background
// sheets, in document order, into `names` (grown by one per name, earlier
// entries kept); returns their number. The drawing is opened through the
// host without a window and closed again, unless it was open before: then
// it is the user's, and stays open. A drawing that cannot be opened is
// reported under "MHyperlinks:GetSheetNamesFromFile()" and the failure goes
// on to the caller; a failure after opening is reported there too, closes
// the drawing and gives 0.
std::int16_t GetSheetNamesFromFile(module::Library& library, const std::string& path,
                                   std::vector<std::string>& names);

}  // namespace editor
