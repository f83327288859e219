// SPDX-License-Identifier: Apache-2.0
#include "store/link_edits.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/variant.h"
#include "links/names.h"
#include "module/failure.h"
#include "module/library.h"
#include "store/link_set.h"

namespace store {

namespace {

using AttributeList = std::vector<std::shared_ptr<host::Attribute>>;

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
    if (links::IsDefaultName(name)) {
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
  created = !object.IsAttributeSetPresent(links::kSheetEntrySetName);
  if (!created) {
    return object.AttributeSets(links::kSheetEntrySetName);
  }
  return host::Required(object.AttributeSets()).Add(links::kSheetEntrySetName);
}

// The link that `name` names: the one stored under exactly that name (the
// host keeps stored names unique, so this is one row of the editor's list),
// else the first whose link name it is; none when no link has it.
std::shared_ptr<host::Attribute> FindLink(module::Library& library, const AttributeList& attributes,
                                          const std::string& name, std::string& stored_name) {
  std::shared_ptr<host::Attribute> by_link_name;
  std::string by_link_name_stored;
  for (const auto& attribute : attributes) {
    std::string stored = host::Required(attribute).Name();
    if (stored == name) {
      stored_name = std::move(stored);
      return attribute;
    }
    if (!by_link_name && StripDEFAULT(library, stored) == name) {
      by_link_name = attribute;
      by_link_name_stored = std::move(stored);
    }
  }
  if (by_link_name) stored_name = std::move(by_link_name_stored);
  return by_link_name;
}

// What an add has changed so far, to be taken back, newest first, when a
// later step fails: an add that is reported as failed leaves the object's
// links as they were.
class UndoLog {
 public:
  void Push(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // A step that fails in turn is passed over: there is nobody left to tell.
  void TakeBack() {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      module::IgnoreFailures(*step);
    }
    steps_.clear();
  }

 private:
  std::vector<std::function<void()>> steps_;
};

// Writes the sheet entry of `target`: the entry the target has is given
// the new sheet (links with one target share one entry, so one sheet),
// otherwise an entry is added. `created` tells that the set is new. With
// `undo`, each change is logged so that it can be taken back.
void WriteSheetEntry(const std::shared_ptr<host::AttributeSet>& entries, bool created,
                     const std::string& target, const std::string& sheet, UndoLog* undo) {
  host::AttributeSet& entry_set = host::Required(entries);
  const std::string value = links::SheetEntryValue(target, sheet);
  std::shared_ptr<host::Attribute> entry = created ? nullptr : FindEntry(entry_set, target);
  if (entry) {
    if (undo != nullptr) {
      const host::Variant previous = entry->Value();
      entry->SetValue(value);
      undo->Push([entry, previous] { entry->SetValue(previous); });
    } else {
      entry->SetValue(value);
    }
  } else {
    auto added = entry_set.Add(target, host::kTextAttributeType);
    if (undo != nullptr) undo->Push([entries, target] { entries->Remove(target); });
    host::Required(added).SetValue(value);
  }
}

}  // namespace

std::optional<std::string> SheetOfSharedTarget(module::Library& library,
                                               const std::shared_ptr<host::GraphicObject>& object,
                                               const std::string& target,
                                               const std::string& except) {
  host::GraphicObject& graphic = host::Required(object);
  if (!graphic.IsAttributeSetPresent(links::kSheetEntrySetName)) return std::nullopt;
  auto entry = FindEntry(host::Required(graphic.AttributeSetInPlace(links::kSheetEntrySetName)), target);
  if (!entry) return std::nullopt;
  AttributeList links = host::Required(GetHyperlinksAttrSet(library, object)).Attributes();
  std::string except_stored;
  auto excepted = except.empty() ? nullptr : FindLink(library, links, except, except_stored);
  const bool shared = std::any_of(links.begin(), links.end(), [&](const auto& link) {
    return link != excepted && host::ToText(host::Required(link).Value()) == target;
  });
  if (!shared) return std::nullopt;
  // The entry's value is the target, "!", the sheet.
  const std::string value = host::ToText(entry->Value());
  const std::size_t bang = value.find('!', value.starts_with(target) ? target.size() : 0);
  return bang == std::string::npos ? std::string() : value.substr(bang + 1);
}

void AddHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                  const std::string& target, const std::string& name, bool make_default,
                  const std::string& sheet) {
  auto& added_names = library.State().AddedLinkNames;
  UndoLog undo;
  const bool stored = module::ReportFailures(library, "MHyperlinks:AddHyperlink()", [&] {
    if (target.empty()) {
      return;
    }
    std::shared_ptr<host::AttributeSet> set = GetHyperlinksAttrSet(library, object);
    host::AttributeSet& links = host::Required(set);
    std::string stored_name = name;
    if (links.Count() <= 0) {
      // The first link of an object is its default, whatever the flag says.
      stored_name += links::kDefaultMarker;
    } else if (make_default) {
      std::string marked_name;
      auto marked = FindMarked(links.Attributes(), marked_name);
      if (marked) {
        const std::string marked_target = host::ToText(marked->Value());
        const std::string demoted = StripDEFAULT(library, marked_name);
        links.Remove(marked_name);
        undo.Push([set, marked_name, marked_target] { AddText(*set, marked_name, marked_target); });
        auto demoted_link = links.Add(demoted, host::kTextAttributeType);
        undo.Push([set, demoted] { set->Remove(demoted); });
        host::Required(demoted_link).SetValue(marked_target);
      }
      stored_name += links::kDefaultMarker;
    }
    auto added = links.Add(stored_name, host::kTextAttributeType);
    // The name is listed as soon as the link is there, so that Cancel finds
    // it should taking it back fail too.
    const bool had_names = added_names.has_value();
    if (!added_names) {
      added_names.emplace();
    }
    added_names->push_back(name);
    undo.Push([&library, set, stored_name, had_names] {
      set->Remove(stored_name);
      auto& names = library.State().AddedLinkNames;
      if (names && !names->empty()) names->pop_back();
      if (!had_names) names.reset();
    });
    host::Required(added).SetValue(target);

    if (!sheet.empty()) {
      bool created = false;
      std::shared_ptr<host::AttributeSet> entries =
          TakeOrCreateSheetEntries(host::Required(object), created);
      if (created) {
        undo.Push([object] {
          host::Required(host::Required(object).AttributeSets()).Remove(links::kSheetEntrySetName);
        });
      }
      // Another link's entry for the target is given the new sheet too (the
      // editor asks the user first when that changes where it leads).
      WriteSheetEntry(entries, created, target, sheet, &undo);
    }
  });
  if (!stored) {
    undo.TakeBack();
  }
}

void EditHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                   const std::string& new_name, const std::string& old_name,
                   const std::string& target, bool make_default, const std::string& sheet,
                   const std::string& old_target) {
  module::ReportFailures(library, "MHyperlinks:EditHyperlink()", [&] {
    if (target.empty()) {
      return;
    }
    // Held here: the set may live only as long as someone holds it.
    const std::shared_ptr<host::AttributeSet> held_links = GetHyperlinksAttrSet(library, object);
    host::AttributeSet& links = host::Required(held_links);
    if (links.Count() <= 0) {
      AddText(links, new_name + links::kDefaultMarker, target);
    } else {
      const AttributeList attributes = links.Attributes();
      std::string edited_stored;
      auto edited = FindLink(library, attributes, old_name, edited_stored);
      // A name that no link has is removed as it was given, which fails.
      const std::string old_stored = edited ? edited_stored : old_name;
      if (make_default) {
        std::string marked_name;
        auto marked = FindMarked(attributes, marked_name);
        if (marked && marked == edited) {
          if (new_name == StripDEFAULT(library, marked_name)) {
            marked->SetValue(target);
          } else {
            links.Remove(marked_name);
            AddText(links, new_name + links::kDefaultMarker, target);
          }
        } else {
          // The edited link goes before the default is demoted: a name the
          // demoted default takes back may be the edited link's (two links
          // of one name, written elsewhere), and a link that is not there
          // fails before the marker has moved.
          links.Remove(old_stored);
          if (marked) {
            std::string marked_target = host::ToText(marked->Value());
            links.Remove(marked_name);
            AddText(links, StripDEFAULT(library, marked_name), marked_target);
          }
          AddText(links, new_name + links::kDefaultMarker, target);
        }
      } else {
        // The default link stays the default under its new name.
        const bool is_default = edited && links::IsDefaultName(edited_stored);
        const std::string new_stored = new_name + (is_default ? links::kDefaultMarker : "");
        if (new_stored != old_stored) {
          links.Remove(old_stored);
          AddText(links, new_stored, target);
        } else if (edited) {
          edited->SetValue(target);
        }
      }
    }

    if (sheet.empty()) {
      return;
    }
    bool created = false;
    const std::shared_ptr<host::AttributeSet> entry_set =
        TakeOrCreateSheetEntries(host::Required(object), created);
    host::AttributeSet& entries = host::Required(entry_set);
    if (target != old_target && !created && FindEntry(entries, old_target)) {
      // The old target's entry goes with the edit, unless another link of
      // the object still leads there and so still needs its sheet.
      bool still_linked = false;
      const auto link_set = GetHyperlinksAttrSet(library, object);
      for (const auto& link : host::Required(link_set).Attributes()) {
        still_linked = still_linked || host::ToText(host::Required(link).Value()) == old_target;
      }
      if (!still_linked) {
        entries.Remove(old_target);
      }
    }
    // The target's entry is rewritten when it has one (the target stayed,
    // or another link shares it), added when it has none.
    WriteSheetEntry(entry_set, created, target, sheet, nullptr);
  });
}

bool RemoveHyperlink(module::Library& library, const std::shared_ptr<host::GraphicObject>& object,
                     const std::string& name) {
  return module::ReportFailures(library, "MHyperlinks:RemoveHyperlink()", [&] {
    // Held here: the set may live only as long as someone holds it.
    const std::shared_ptr<host::AttributeSet> held_links = GetHyperlinksAttrSet(library, object);
    host::AttributeSet& links = host::Required(held_links);
    AttributeList attributes = links.Attributes();
    std::string removed_name;
    auto removed = FindLink(library, attributes, name, removed_name);
    if (!removed) {
      throw host::Error(host::kErrInvalidCall, host::kCommandSource,
                        "the object has no link \"" + name + "\"");
    }
    // A marked stored name is the default however it was asked for.
    const bool was_default = links::IsDefaultName(removed_name);
    const auto found = std::find(attributes.begin(), attributes.end(), removed);
    const std::string removed_target = host::ToText(removed->Value());
    links.Remove(removed_name);
    attributes.erase(found);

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
      object_sets().Remove(links::kLinkSetName);
    } else if (was_default) {
      // The marker passes to the first remaining link, which moves to the end.
      host::Attribute& first = host::Required(attributes.front());
      std::string first_name = first.Name();
      std::string first_target = host::ToText(first.Value());
      links.Remove(first_name);
      AddText(links, first_name + links::kDefaultMarker, first_target);
      target_still_linked = first_target == removed_target;
      attributes.erase(attributes.begin());
    }

    if (graphic.IsAttributeSetPresent(links::kSheetEntrySetName)) {
      host::AttributeSet& entries =
          host::Required(graphic.AttributeSetInPlace(links::kSheetEntrySetName));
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
        object_sets().Remove(links::kSheetEntrySetName);
      }
    }
  });
}

}  // namespace store
