// SPDX-License-Identifier: Apache-2.0
#include "store/link_set.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "host/error.h"
#include "host/variant.h"
#include "links/names.h"
#include "module/failure.h"
#include "module/library.h"
#include "store/link_names.h"

namespace store {

namespace {

// Moves the links of an older layout into `new_links`, the new set: each link
// named after its target, the first marked as default, type and value as
// they were. Old targets often give one name (pages of one web site): a
// name given already is numbered as an added link's would be, so that the
// host takes every link. The old set goes once every link is across.
void ConvertOldLinks(host::AttributeSets& sets, host::AttributeSet& old_links,
                     host::AttributeSet& new_links) {
  std::unordered_set<std::string> names;
  for (const auto& old_link : old_links.Attributes()) {
    host::Attribute& old_attribute = host::Required(old_link);
    host::Variant value = old_attribute.Value();
    const bool first = names.empty();
    std::string stored_name = links::ConvertedName(host::ToText(value), names);
    if (first) stored_name += links::kDefaultMarker;
    std::int32_t type = old_attribute.Type();
    host::Required(new_links.Add(stored_name, type)).SetValue(value);
  }
  // The name is the set's own, which the removal ends: removed as a copy.
  const std::string old_name = old_links.Name();
  sets.Remove(old_name);
}

}  // namespace

namespace {

// What a fetch of the link set holds on to while its caller reads the set.
struct HeldSet {
  std::shared_ptr<host::AttributeSets> sets;
  std::shared_ptr<host::AttributeSet> set;
};

// The object's link set (see GetHyperlinksAttrSet), or none after a failure
// reported under the fetch's own label. With `keep`, the set is fetched as
// a counted reference, in `held.set`; without, an existing or new set is
// read in place, valid while `held` lives and the object is asked nothing
// else in place. Either way the host is asked the same questions in the
// same order.
host::AttributeSet* FetchLinkSet(module::Library& library,
                                 const std::shared_ptr<host::GraphicObject>& object, bool keep,
                                 HeldSet& held) {
  host::AttributeSet* links = nullptr;
  if (!object) {
    return links;
  }
  module::ReportFailures(library, "MHyperlinks:GetHyperlinksAttrSet()", [&] {
    host::GraphicObject& graphic = *object;
    std::shared_ptr<host::AttributeSets>& sets = held.sets;
    if (graphic.IsAttributeSetPresent(links::kLinkSetName)) {
      if (keep) {
        held.set = graphic.AttributeSets(links::kLinkSetName);
        links = held.set.get();
      } else {
        links = graphic.AttributeSetInPlace(links::kLinkSetName);
      }
    } else {
      const char* old_name = nullptr;
      if (graphic.IsAttributeSetPresent(links::kOldLinkSetName)) {
        old_name = links::kOldLinkSetName;
      } else if (graphic.IsAttributeSetPresent(links::kOlderLinkSetName)) {
        old_name = links::kOlderLinkSetName;
      }
      std::shared_ptr<host::AttributeSet> old_links;
      if (old_name != nullptr) {
        sets = graphic.AttributeSets();
        old_links = host::Required(sets).Item(old_name);
      }
      if (old_links) {
        held.set = sets->Add(links::kLinkSetName);
        if (held.set) {
          try {
            ConvertOldLinks(*sets, *old_links, *held.set);
          } catch (...) {
            // A part-filled link set would hide the old links still to
            // come, for good: it goes again, the old set stays whole and in
            // view, and the next fetch converts afresh.
            module::IgnoreFailures([&] { sets->Remove(links::kLinkSetName); });
            held.set.reset();
            throw;
          }
        }
        links = held.set.get();
      }
    }
    if (links == nullptr) {
      if (!sets) {
        sets = graphic.AttributeSets();
      }
      if (keep) {
        held.set = host::Required(sets).Add(links::kLinkSetName);
        links = held.set.get();
      } else {
        links = host::Required(sets).AddInPlace(links::kLinkSetName);
      }
    }
  });
  return links;
}

}  // namespace

std::shared_ptr<host::AttributeSet> GetHyperlinksAttrSet(
    module::Library& library, const std::shared_ptr<host::GraphicObject>& object) {
  HeldSet held;
  if (FetchLinkSet(library, object, true, held) == nullptr) return nullptr;
  return std::move(held.set);
}

void EnsureHyperlinksAttrSet(module::Library& library,
                             const std::shared_ptr<host::GraphicObject>& object) {
  HeldSet held;
  FetchLinkSet(library, object, false, held);
}

bool GetDefaultHyperlink(module::Library& library,
                         const std::shared_ptr<host::GraphicObject>& object, std::string& target,
                         std::string& name) {
  bool has_links = false;
  module::ReportFailures(library, "MHyperlinks:GetDefaultHyperlink()", [&] {
    HeldSet held;
    host::AttributeSet& set = host::Required(FetchLinkSet(library, object, false, held));
    if (set.Count() <= 0) {
      target.clear();
      return;
    }
    has_links = true;
    for (const auto& link : set.Attributes()) {
      host::Attribute& attribute = host::Required(link);
      const std::string& stored_name = attribute.Name();
      if (links::IsDefaultName(stored_name)) {
        name = StripDEFAULT(library, stored_name);
        target = host::ToText(attribute.Value());
        return;
      }
    }
  });
  return has_links;
}

std::string GetHyperlinkByName(module::Library& library,
                               const std::shared_ptr<host::GraphicObject>& object,
                               const std::string& name) {
  std::string target;
  module::ReportFailures(library, "MHyperlinks:GetHyperlinkByName()", [&] {
    HeldSet held;
    host::AttributeSet& set = host::Required(FetchLinkSet(library, object, false, held));
    if (set.Count() <= 0) {
      return;
    }
    for (const auto& link : set.Attributes()) {
      host::Attribute& attribute = host::Required(link);
      if (StripDEFAULT(library, attribute.Name()) == name) {
        target = host::ToText(attribute.Value());
        return;
      }
    }
  });
  return target;
}

std::string StripDEFAULT(module::Library& library, const std::string& stored_name) {
  std::string name;
  module::ReportFailures(library, "MHyperlinks:StripDEFAULT()",
                         [&] { name = links::StripDefault(stored_name); });
  return name;
}

}  // namespace store
