#include "store/link_edits.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/variant.h"
#include "module/failure.h"
#include "module/library.h"
#include "store/link_set.h"

namespace store {

namespace {

using AttributeList = std::vector<std::shared_ptr<host::Attribute>>;

bool IsMarked(const std::string& stored_name) {
  return stored_name.find(kDefaultMarker) != std::string::npos;
}

// Appends an attribute of type text holding `value`.
void AddText(host::AttributeSet& set, const std::string& name, const std::string& value) {
  host::Required(set.Add(name, host::kTextAttributeType)).SetValue(value);
}

// The first attribute of `attributes` whose stored name carries the marker,
// with that stored name; none when no attribute is marked.
std::shared_ptr<host::Attribute> FindMarked(const AttributeList& attributes,
                                            std::string& stored_name) {
  for (const auto& attribute : attributes) {
    std::string name = host::Required(attribute).Name();
    if (IsMarked(name)) {
      stored_name = std::move(name);
      return attribute;
    }
  }
  return nullptr;
}

// The attribute of `set` named exactly `name`, found by enumeration so that
// a missing name is an answer rather than a host failure; none when absent.
std::shared_ptr<host::Attribute> FindEntry(host::AttributeSet& set, const std::string& name,
                                           std::size_t* count = nullptr) {
  AttributeList entries = set.Attributes();
  if (count != nullptr) {
    *count = entries.size();
  }
  for (const auto& entry : entries) {
    if (host::Required(entry).Name() == name) {
      return entry;
    }
  }
  return nullptr;
}

// The object's sheet entries: its "_TSQTarget" set, or a new empty one.
// `created` tells that the set is new, so it holds no entry yet.
std::shared_ptr<host::AttributeSet> TakeOrCreateSheetEntries(host::GraphicObject& object,
                                                             bool& created) {
  created = !object.IsAttributeSetPresent(kSheetEntrySetName);
  if (!created) {
    return object.AttributeSets(kSheetEntrySetName);
  }
  return host::Required(object.AttributeSets()).Add(kSheetEntrySetName);
}

std::string SheetEntryValue(const std::string& target, const std::string& sheet) {
  return target + "!" + sheet;
}

}  // namespace

void AddHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                  const std::string& target, const std::string& name, bool make_default,
                  const std::string& sheet) {
  module::ReportFailures(library, "MHyperlinks:AddHyperlink()", [&] {
    if (target.empty()) {
      return;
    }
    host::AttributeSet& links = host::Required(GetHyperlinksAttrSet(library, object));
    std::shared_ptr<host::Attribute> added;
    if (links.Count() <= 0) {
      // The first link of an object is its default, whatever the flag says.
      added = links.Add(name + kDefaultMarker, host::kTextAttributeType);
    } else if (make_default) {
      std::string marked_name;
      auto marked = FindMarked(links.Attributes(), marked_name);
      if (marked) {
        std::string marked_target = host::ToText(marked->Value());
        links.Remove(marked_name);
        AddText(links, StripDEFAULT(library, marked_name), marked_target);
      }
      added = links.Add(name + kDefaultMarker, host::kTextAttributeType);
    } else {
      added = links.Add(name, host::kTextAttributeType);
    }
    host::Required(added).SetValue(target);

    if (!sheet.empty()) {
      bool created = false;
      auto entries = TakeOrCreateSheetEntries(host::Required(object), created);
      // A second link to a target that has an entry already is refused by
      // a host that keeps names unique; the link then stays without its
      // name in AddedLinkNames.
      AddText(host::Required(entries), target, SheetEntryValue(target, sheet));
    }

    auto& added_names = library.State().AddedLinkNames;
    if (!added_names) {
      added_names.emplace();
    }
    added_names->push_back(name);
  });
}

void EditHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                   const std::string& new_name, const std::string& old_name,
                   const std::string& target, bool make_default, const std::string& sheet) {
  module::ReportFailures(library, "MHyperlinks:EditHyperlink()", [&] {
    if (target.empty()) {
      return;
    }
    host::AttributeSet& links = host::Required(GetHyperlinksAttrSet(library, object));
    if (links.Count() <= 0) {
      AddText(links, new_name + kDefaultMarker, target);
    } else if (make_default) {
      std::string marked_name;
      auto marked = FindMarked(links.Attributes(), marked_name);
      if (marked && StripDEFAULT(library, marked_name) == old_name) {
        if (new_name == old_name) {
          marked->SetValue(target);
        } else {
          links.Remove(old_name + kDefaultMarker);
          AddText(links, new_name + kDefaultMarker, target);
        }
      } else {
        if (marked) {
          std::string marked_target = host::ToText(marked->Value());
          links.Remove(marked_name);
          AddText(links, StripDEFAULT(library, marked_name), marked_target);
        }
        links.Remove(old_name);
        AddText(links, new_name + kDefaultMarker, target);
      }
    } else {
      std::shared_ptr<host::Attribute> edited;
      bool is_default = false;
      for (const auto& attribute : links.Attributes()) {
        std::string stored_name = host::Required(attribute).Name();
        if (StripDEFAULT(library, stored_name) == old_name) {
          edited = attribute;
          is_default = IsMarked(stored_name);
          break;
        }
      }
      // The default link stays the default under its new name.
      const std::string marker = is_default ? kDefaultMarker : "";
      const std::string old_stored = old_name + marker;
      const std::string new_stored = new_name + marker;
      if (new_stored != old_stored) {
        links.Remove(old_stored);
        AddText(links, new_stored, target);
      } else if (edited) {
        edited->SetValue(target);
      }
    }

    if (sheet.empty()) {
      return;
    }
    const std::string& old_target = library.State().CurrentLinkTarget;
    bool created = false;
    host::AttributeSet& entries =
        host::Required(TakeOrCreateSheetEntries(host::Required(object), created));
    const std::string value = SheetEntryValue(target, sheet);
    if (target == old_target) {
      // The target stayed: rewrite its entry, or write one when the link
      // had none yet (a drawing link first stored without a sheet).
      std::shared_ptr<host::Attribute> entry;
      if (!created) {
        entry = FindEntry(entries, target);
      }
      if (entry) {
        entry->SetValue(value);
      } else {
        AddText(entries, target, value);
      }
    } else {
      if (!created && FindEntry(entries, old_target)) {
        entries.Remove(old_target);
      }
      AddText(entries, target, value);
    }
  });
}

bool RemoveHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                     const std::string& name) {
  return module::ReportFailures(library, "MHyperlinks:RemoveHyperlink()", [&] {
    host::AttributeSet& links = host::Required(GetHyperlinksAttrSet(library, object));
    AttributeList attributes = links.Attributes();
    // The stored names read so far, in order: the scan stops at the link.
    std::vector<std::string> stored_names;
    bool found_link = false;
    bool was_default = false;
    for (const auto& attribute : attributes) {
      stored_names.push_back(host::Required(attribute).Name());
      const std::string& stored_name = stored_names.back();
      if (stored_name == name || StripDEFAULT(library, stored_name) == name) {
        found_link = true;
        // A marked stored name is the default however it was asked for.
        was_default = IsMarked(stored_name);
        break;
      }
    }
    if (!found_link) {
      throw host::Error(host::kErrInvalidCall, "tsqHyperlinks412",
                        "the object has no link \"" + name + "\"");
    }
    const std::size_t found = stored_names.size() - 1;
    const std::string removed_target = host::ToText(attributes[found]->Value());
    links.Remove(stored_names[found]);
    attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(found));

    host::GraphicObject& graphic = host::Required(object);
    std::shared_ptr<host::AttributeSets> sets;
    auto object_sets = [&]() -> host::AttributeSets& {
      if (!sets) {
        sets = graphic.AttributeSets();
      }
      return host::Required(sets);
    };

    // Whether a remaining link has the removed link's target, so that it
    // still needs the sheet entry the two shared.
    bool target_still_linked = false;
    if (attributes.empty()) {
      object_sets().Remove(kLinkSetName);
    } else if (was_default) {
      // The marker passes to the first remaining link, which moves to the end.
      host::Attribute& first = host::Required(attributes.front());
      std::string first_name = found > 0 ? stored_names.front() : first.Name();
      std::string first_target = host::ToText(first.Value());
      links.Remove(first_name);
      AddText(links, first_name + kDefaultMarker, first_target);
      target_still_linked = first_target == removed_target;
      attributes.erase(attributes.begin());
    }

    if (graphic.IsAttributeSetPresent(kSheetEntrySetName)) {
      host::AttributeSet& entries = host::Required(graphic.AttributeSets(kSheetEntrySetName));
      std::size_t count = 0;
      if (FindEntry(entries, removed_target, &count)) {
        for (std::size_t i = 0; i < attributes.size() && !target_still_linked; ++i) {
          target_still_linked = host::ToText(attributes[i]->Value()) == removed_target;
        }
        if (!target_still_linked) {
          entries.Remove(removed_target);
          --count;
        }
      }
      if (count == 0) {
        object_sets().Remove(kSheetEntrySetName);
      }
    }
  });
}

}  // namespace store
