#pragma once
// Link names: derived from a link's target, and made unique on an object
// by numbering them: plan, plan(2), plan(3), ...
#include <cstdint>
#include <memory>
#include <string>

#include "host/graphic_object.h"

namespace module {
class Library;
}

namespace store {

// links::DeriveName, reported under its label.
std::string DeriveNameFromHyperlink(module::Library& library, const std::string& target);

// links::StripNumberSuffix, reported under its label.
std::string StripNumberSuffix(module::Library& library, const std::string& name);

// A name that no link of the object has: the proposed name less any
// trailing number, numbered from 2 when that is taken.
std::string GetUniqueName(module::Library& library, const std::string& proposed,
                          const std::shared_ptr<host::GraphicObject>& object);

// The numbering of GetUniqueName over any set of names: the first of base,
// base(2), base(3), ... for which `taken` is false, where base is
// `proposed` less any trailing number. `candidate` holds each name as it
// is tried, so a failure of `taken` leaves the one being tried.
template <class Taken>
void FirstFreeName(module::Library& library, const std::string& proposed, Taken&& taken,
                   std::string& candidate) {
  const std::string base = StripNumberSuffix(library, proposed);
  candidate = base;
  for (std::int64_t number = 2; taken(candidate); ++number) {
    candidate = base + "(" + std::to_string(number) + ")";
  }
}

}  // namespace store
