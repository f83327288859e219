// SPDX-License-Identifier: Apache-2.0
#include "store/link_names.h"

#include "links/names.h"
#include "module/failure.h"
#include "module/library.h"
#include "store/link_set.h"

namespace store {

// The name is assigned only once the derivation has succeeded, so a reported failure gives the
// caller an empty string.
std::string DeriveNameFromHyperlink(module::Library& library, const std::string& target) {
  std::string name;
  module::ReportFailures(library, "MHyperlinks:DeriveNameFromHyperlink()",
                         [&] { name = links::DeriveName(target); });
  return name;
}

std::string StripNumberSuffix(module::Library& library, const std::string& name) {
  // Starts as the given name, so that a reported failure returns it unchanged.
  std::string stripped = name;
  module::ReportFailures(library, "MHyperlinks:StripDEFAULT()",
                         [&] { stripped = links::StripNumberSuffix(name); });
  return stripped;
}

std::string GetUniqueName(module::Library& library, const std::string& proposed,
                          const std::shared_ptr<host::GraphicObject>& object) {
  // The stripping reports its own failures and gives the name as it has it.
  const std::string base = StripNumberSuffix(library, proposed);
  std::string candidate;
  module::ReportFailures(library, "MHyperlinks:GetUniqueName()", [&] {
    // A name counts as taken when its lookup gives a non-empty result. The candidate is declared
    // outside the lambda, so whatever the search had stored in it before a failure is still
    // returned.
    links::FirstFreeNumbered(
        base,
        [&](const std::string& name) { return !GetHyperlinkByName(library, object, name).empty(); },
        candidate);
  });
  return candidate;
}

}  // namespace store
