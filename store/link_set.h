// SPDX-License-Identifier: Apache-2.0
#pragma once
// The links of a graphic object, stored as the attributes of its set
// "_Hyperlinks": the attribute's name is the link name (the default link's
// followed by "<DEFAULT>"), its value the link target. Every reader and
// writer of links reaches the set through GetHyperlinksAttrSet.
#include <memory>
#include <string>

#include "host/attribute_set.h"
#include "host/graphic_object.h"

namespace module {
class Library;
}

namespace store {

// The object's link set: the existing one, one converted from an older
// layout, or a new empty one. None for none.
std::shared_ptr<host::AttributeSet> GetHyperlinksAttrSet(
    module::Library& library, const std::shared_ptr<host::GraphicObject>& object);

// The same for a caller that needs the set to be there but not the set:
// an existing set is not handed out, a new one is made in place.
void EnsureHyperlinksAttrSet(module::Library& library,
                             const std::shared_ptr<host::GraphicObject>& object);

// True when the object has a link; `target` and `name` then receive the
// default link's target and link name, if a link is marked as default.
bool GetDefaultHyperlink(module::Library& library,
                         const std::shared_ptr<host::GraphicObject>& object, std::string& target,
                         std::string& name);

// The target of the object's first link named exactly `name`, or "".
std::string GetHyperlinkByName(module::Library& library,
                               const std::shared_ptr<host::GraphicObject>& object,
                               const std::string& name);

// links::StripDefault, reported under its label.
std::string StripDEFAULT(module::Library& library, const std::string& stored_name);

}  // namespace store
