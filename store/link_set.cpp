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

std::shared_ptr<host::AttributeSet> GetHyperlinksAttrSet(
    module::Library& library, const std::shared_ptr<host::GraphicObject>& object) {
  std::shared_ptr<host::AttributeSet> links;
  if (!object) {
    return links;
  }
  module::ReportFailures(library, "MHyperlinks:GetHyperlinksAttrSet()", [&] {
    host::GraphicObject& graphic = *object;
    std::shared_ptr<host::AttributeSets> sets;
    if (graphic.IsAttributeSetPresent(links::kLinkSetName)) {
      links = graphic.AttributeSets(links::kLinkSetName);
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
        links = sets->Add(links::kLinkSetName);
        if (links) {
          try {
            ConvertOldLinks(*sets, *old_links, *links);
          } catch (...) {
            // A part-filled link set would hide the old links still to
            // come, for good: it goes again, the old set stays whole and in
            // view, and the next fetch converts afresh.
            module::IgnoreFailures([&] { sets->Remove(links::kLinkSetName); });
            links.reset();
            throw;
          }
        }
      }
    }
    if (!links) {
      if (!sets) {
        sets = graphic.AttributeSets();
      }
      links = host::Required(sets).Add(links::kLinkSetName);
    }
  });
  return links;
}

bool GetDefaultHyperlink(module::Library& library,
                         const std::shared_ptr<host::GraphicObject>& object, std::string& target,
                         std::string& name) {
  bool has_links = false;
  module::ReportFailures(library, "MHyperlinks:GetDefaultHyperlink()", [&] {
    auto links = GetHyperlinksAttrSet(library, object);
    host::AttributeSet& set = host::Required(links);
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
    auto links = GetHyperlinksAttrSet(library, object);
    host::AttributeSet& set = host::Required(links);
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
