// SPDX-License-Identifier: Apache-2.0
#pragma once
// Link names: derived from a link's target, and made unique on an object
// by numbering them: plan, plan(2), plan(3), ...
#include <memory>
#include <string>

#include "host/graphic_object.h"

namespace module {
class Library;
}

namespace store {

// links::DeriveName, reported under its label.
std::string DeriveNameFromHyperlink(module::Library& library, const std::string& target);

// links::StripNumberSuffix, with which GetUniqueName strips a proposed
// name; a failure is reported under the label StripDEFAULT has too, and
// the name comes back unstripped.
std::string StripNumberSuffix(module::Library& library, const std::string& name);

// A name that no link of the object has: the proposed name less any
// trailing number, numbered from 2 when that is taken.
std::string GetUniqueName(module::Library& library, const std::string& proposed,
                          const std::shared_ptr<host::GraphicObject>& object);

}  // namespace store
