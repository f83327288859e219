// SPDX-License-Identifier: Apache-2.0
#pragma once
// The writers of a graphic object's links: adding, editing and removing
// links keeps one default link in every non-empty set, drops an empty set,
// and keeps the sheet entries of drawing links in the set "_TSQTarget".
#include <memory>
#include <optional>
#include <string>

#include "host/graphic_object.h"

namespace module {
class Library;
}

namespace store {

// Adds a link (nothing for an empty target). The first link of an object,
// or one added with `make_default`, becomes the default. A non-empty
// `sheet` records the sheet a drawing link opens, in the one entry that
// links with that target share (SheetOfSharedTarget tells whether another
// link would change sheet with it). The name is appended to the session's
// AddedLinkNames. An add that fails is reported and taken back: the links
// and sheet entries stay as they were (a demoted default comes back at the
// end of the set), and the name is listed only if taking the link back
// failed too, so that Cancel still removes it.
void AddHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                  const std::string& target, const std::string& name, bool make_default,
                  const std::string& sheet);

// Changes the link `old_name` names (its stored name, or else the first
// link of that link name) to `new_name` and `target` (nothing for an empty
// target). `old_target` is the link's target before the edit (the
// session's CurrentLinkTarget), which names its old sheet entry; that entry
// goes when the target changed and no other link has the old one. A non-empty `sheet` is
// written to the target's entry, which links with one target share: the
// entry it has is rewritten, or one is added.
void EditHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                   const std::string& new_name, const std::string& old_name,
                   const std::string& target, bool make_default, const std::string& sheet,
                   const std::string& old_target);

// Removes the link stored under `name`, or else the first whose link name
// it is; the default passes to the first remaining link, and the link's
// sheet entry goes with it unless another link of the object has the same
// target and so shares it. False after a reported failure. The marks are
// left as they are: redrawing them is the caller's
// (highlight::RemoveLinkKeepingMarks).
bool RemoveHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                     const std::string& name);

// The sheet that another link of the object opens for `target`: the sheet
// of the target's entry when a link other than the one `except` names (a
// stored or link name; "" for none) has that target; none otherwise.
// Failures go to the caller.
std::optional<std::string> SheetOfSharedTarget(module::Library& library,
                                               const std::shared_ptr<host::GraphicObject>& object,
                                               const std::string& target,
                                               const std::string& except);

}  // namespace store
