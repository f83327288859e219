#pragma once
// Link names: derived from a link's target, and made unique on an object
// by numbering them: plan, plan(2), plan(3), ...
#include <memory>
#include <string>

#include "host/graphic_object.h"

namespace addin {
class Library;
}

namespace store {

// A name for a link to `target`: the host of a web address, the file name
// of a file link, otherwise the target; always in lower case.
std::string DeriveNameFromHyperlink(addin::Library& library, const std::string& target);

// `name` without a trailing number in parentheses.
std::string StripNumberSuffix(addin::Library& library, const std::string& name);

// A name that no link of the object has: the proposed name less any
// trailing number, numbered from 2 when that is taken.
std::string GetUniqueName(addin::Library& library, const std::string& proposed,
                          const std::shared_ptr<host::GraphicObject>& object);

}  // namespace store
