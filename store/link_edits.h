#pragma once
// The writers of a graphic object's links: adding, editing and removing
// links keeps one default link in every non-empty set, drops an empty set,
// and keeps the sheet entries of drawing links in the set "_TSQTarget".
#include <memory>
#include <string>

#include "host/graphic_object.h"

namespace module {
class Library;
}

namespace store {

// The set of sheet entries: one attribute per drawing-link target that
// names a sheet, named by the target, valued target + "!" + sheet.
inline constexpr const char* kSheetEntrySetName = "_TSQTarget";

// Adds a link (nothing for an empty target). The first link of an object,
// or one added with `make_default`, becomes the default. A non-empty
// `sheet` records the sheet a drawing link opens. The name is appended to
// the session's AddedLinkNames.
void AddHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                  const std::string& target, const std::string& name, bool make_default,
                  const std::string& sheet);

// Changes the link named `old_name` to `new_name` and `target` (nothing for
// an empty target). The session's CurrentLinkTarget is the link's target
// before the edit, which names its old sheet entry. A non-empty `sheet` is
// written to the target's entry: rewritten when the target stayed (added
// when it had none), or a new entry in place of the old target's.
void EditHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                   const std::string& new_name, const std::string& old_name,
                   const std::string& target, bool make_default, const std::string& sheet);

// Removes the link with that stored or link name; the default passes to
// the first remaining link, and the link's sheet entry goes with it unless
// another link of the object has the same target and so shares it. False
// after a reported failure. The marks are left as they are: redrawing them
// is the caller's (highlight::RemoveLinkKeepingMarks).
bool RemoveHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                     const std::string& name);

}  // namespace store
