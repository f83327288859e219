// SPDX-License-Identifier: Apache-2.0
#include <cstddef>
#include <string_view>

#include "substitute/core.h"
#include "substitute/document_host_objects.h"
#include "substitute/graphic_objects.h"
#include "substitute/kept_list.h"

namespace substitute::detail {

namespace {

// The host object kept in an item's slot, made on first use in `pool`.
template <class Impl, class Item>
std::shared_ptr<Impl> Kept(const DocLinkPtr& link, HostObjectPool<Impl>& pool, Item& item) {
  // The slot is filled once. Later calls find it set and hand out the same host object for the
  // same item.
  if (item.host.empty()) item.host.Set(pool.Make(*link, item));
  // The pointer shares the link's reference count while pointing at the host object. Holding it
  // keeps the link alive, but not the model item, which can still be removed; ItemGone then tells
  // the host object.
  return std::shared_ptr<Impl>(link, item.host.template Peek<Impl>());
}

// Never returns, so callers use the looked-up pointer right after their null check without an else
// branch. The same holds for NoAttribute.
[[noreturn]] void NoSet(const std::string& id, std::string_view name) {
  Fail(host::kErrInvalidCall, "the object " + Quoted(id) + " has no attribute set " + Quoted(name));
}

[[noreturn]] void NoAttribute(const std::string& set, std::string_view name) {
  Fail(host::kErrInvalidCall,
       "the attribute set " + Quoted(set) + " has no attribute " + Quoted(name));
}

}  // namespace

// Asking twice for one model object gives the same host object. Code that compares pointers, such
// as the highlighter's table of marked objects, relies on this.
std::shared_ptr<GraphicObjectImpl> HostObjectOf(const DocLinkPtr& link,
                                                model::ObjectModel& object) {
  return Kept(link, link->objects->graphic_objects, object);
}

void ReserveGraphicObjects(DocLink& link, std::size_t count) {
  link.objects->graphic_objects.Reserve(count);
}

std::shared_ptr<AttributeSetImpl> HostObjectOf(const DocLinkPtr& link,
                                               model::AttributeSetModel& set) {
  return Kept(link, link->objects->sets, set);
}

std::shared_ptr<AttributeImpl> HostObjectOf(const DocLinkPtr& link,
                                            model::AttributeModel& attribute) {
  return Kept(link, link->objects->attributes, attribute);
}

// ---- GraphicObject ------------------------------------------------------------

bool GraphicObjectImpl::IsAttributeSetPresent(std::string_view set_name) {
  return EnterObject("GraphicObject.IsAttributeSetPresent").attribute_sets.Find(set_name) !=
         nullptr;
}

// The collection is a member of this object, so no allocation is needed: the pointer shares the
// link's count and points at sets_. The call to EnterObject is made for its checks alone, and its
// result is dropped.
std::shared_ptr<host::AttributeSets> GraphicObjectImpl::AttributeSets() {
  EnterObject("GraphicObject.AttributeSets");
  return std::shared_ptr<host::AttributeSets>(Link(), &sets_);
}

// Shared by the two lookups by name below, which therefore enter under the same member name,
// "GraphicObject.AttributeSets". A missing set throws, whereas IsAttributeSetPresent answers
// false.
model::AttributeSetModel& GraphicObjectImpl::FindSet(std::string_view set_name) {
  model::ObjectModel& object = EnterObject("GraphicObject.AttributeSets");
  model::AttributeSetModel* set = object.attribute_sets.Find(set_name);
  if (set == nullptr) NoSet(object.id, set_name);
  return *set;
}

std::shared_ptr<host::AttributeSet> GraphicObjectImpl::AttributeSets(std::string_view set_name) {
  return HostObjectOf(Link(), FindSet(set_name));
}

// Avoids making a host object for a set that is only looked at. If the set has one already, that
// is returned; otherwise the object's single view_ is pointed at the set. A later call here or to
// AddInPlace can aim the same view at another set, so use the returned pointer before asking for
// the next one.
host::AttributeSet* GraphicObjectImpl::AttributeSetInPlace(std::string_view set_name) {
  model::AttributeSetModel& set = FindSet(set_name);
  if (!set.host.empty()) return set.host.Peek<AttributeSetImpl>();
  view_.Aim(set);
  return &view_;
}

const std::string& GraphicObjectImpl::Layer() { return EnterObject("GraphicObject.Layer").layer; }

void GraphicObjectImpl::ItemGone() noexcept {
  // The object is being destroyed: its id is free to take, and kept for
  // the messages unless the whole drawing goes, whose calls say the
  // document is closed. Its set collection fails from now on too, being a
  // view of this object.
  if (link_->doc == nullptr) {
    // Nothing of the model object is saved here, only the pointer is dropped, because no message
    // will name its id.
    object_ = nullptr;
    return;
  }
  ObjectGone(std::move(object_->id));
}

void ObjectPart::Removed(MemberId member) const {
  // EnterEnded comes first, so an error it throws is the one the caller sees. The message below
  // takes the id from id_, as the model object no longer exists.
  EnterEnded(member);
  Fail(kErrDisconnected, "the object " + Quoted(id_.Text()) + " was removed from its drawing");
}

// ---- AttributeSets --------------------------------------------------------------

std::shared_ptr<host::AttributeSet> AttributeSetsImpl::Item(std::string_view name) {
  model::ObjectModel& object = owner_.EnterObject("AttributeSets.Item");
  model::AttributeSetModel* set = object.attribute_sets.Find(name);
  if (set == nullptr) NoSet(object.id, name);
  return HostObjectOf(owner_.Link(), *set);
}

// Makes the set in the arena that the object's collection uses, names it and appends it. Append
// gives null when the name is taken; the call then throws before MarkModified, so a refused add
// does not mark the document. Add and AddInPlace differ only in what they return for the new set.
model::AttributeSetModel& AttributeSetsImpl::AddSet(std::string_view name) {
  model::ObjectModel& object = owner_.EnterObject("AttributeSets.Add");
  model::Arena* arena = object.attribute_sets.GetArena();
  auto set = model::MakeItem<model::AttributeSetModel>(arena, arena);
  set->name = name;
  model::AttributeSetModel* added = object.attribute_sets.Append(set);
  if (added == nullptr) {
    Fail(kErrDuplicateName,
         "the object " + Quoted(object.id) + " has an attribute set " + Quoted(name) + " already");
  }
  owner_.Document().MarkModified();
  return *added;
}

std::shared_ptr<host::AttributeSet> AttributeSetsImpl::Add(std::string_view name) {
  return HostObjectOf(owner_.Link(), AddSet(name));
}

host::AttributeSet* AttributeSetsImpl::AddInPlace(std::string_view name) {
  // A new set has no host object yet: the view stands for it.
  owner_.view_.Aim(AddSet(name));
  // This is the same view AttributeSetInPlace uses, so this call takes it away from any set it
  // showed before. When AddSet throws on a duplicate name the view has not been moved.
  return &owner_.view_;
}

void AttributeSetsImpl::Remove(std::string_view name) {
  model::ObjectModel& object = owner_.EnterObject("AttributeSets.Remove");
  // The set's host object, and those of its attributes, hear of it as the
  // set is destroyed.
  if (!object.attribute_sets.Remove(name)) NoSet(object.id, name);
  // Reached only when a set was really removed, since NoSet throws.
  owner_.Document().MarkModified();
}

// ---- AttributeSetView ------------------------------------------------------------

AttributeSetImpl& AttributeSetView::Kept(MemberId member) const {
  // Only the owner's presence is checked here, because the AttributeSetImpl method that the caller
  // goes on to run enters the same member itself through EnterSet.
  owner_.CheckPresent(member);
  // Gives the set a lasting host object on first need. From then on AttributeSetInPlace returns
  // that object for this set instead of the view.
  return *HostObjectOf(owner_.Link(), *set_);
}

std::shared_ptr<host::Attribute> AttributeSetView::Item(std::int32_t index) {
  return Kept("AttributeSet.Item").Item(index);
}

std::shared_ptr<host::Attribute> AttributeSetView::Item(std::string_view name) {
  return Kept("AttributeSet.Item").Item(name);
}

// Count and Name are answered straight from the model, so reading them through a view makes no
// host object. They enter through the owner, which must succeed before set_ is read.
std::int32_t AttributeSetView::Count() {
  owner_.EnterObject("AttributeSet.Count");
  return static_cast<std::int32_t>(set_->attributes.size());
}

const std::string& AttributeSetView::Name() {
  owner_.EnterObject("AttributeSet.Name");
  return set_->name;
}

// Attributes are reached through the set's own host object, so the first Add, Remove, Item or
// Attributes call on a view creates it.
std::shared_ptr<host::Attribute> AttributeSetView::Add(std::string_view name, std::int32_t type) {
  return Kept("AttributeSet.Add").Add(name, type);
}

void AttributeSetView::Remove(std::string_view name) { Kept("AttributeSet.Remove").Remove(name); }

const std::vector<std::shared_ptr<host::Attribute>>& AttributeSetView::Attributes() {
  return Kept("AttributeSet.Attributes").Attributes();
}

// ---- AttributeSet ------------------------------------------------------------------

std::shared_ptr<host::Attribute> AttributeSetImpl::Item(std::int32_t index) {
  model::AttributeSetModel& set = EnterSet("AttributeSet.Item");
  // Numbers start at 1: with 3 attributes, number 3 reads slot 2, while 0 and 4 fail. The test for
  // values below 1 comes first, so a negative index is never cast to a huge unsigned one.
  if (index < 1 || static_cast<std::size_t>(index) > set.attributes.size()) {
    Fail(host::kErrSubscriptOutOfRange,
         "Subscript out of range: the attribute set " + Quoted(set.name) + " has " +
             std::to_string(set.attributes.size()) + " attributes, asked for number " +
             std::to_string(index));
  }
  return HostObjectOf(Link(), set.attributes[static_cast<std::size_t>(index) - 1]);
}

std::shared_ptr<host::Attribute> AttributeSetImpl::Item(std::string_view name) {
  model::AttributeSetModel& set = EnterSet("AttributeSet.Item");
  model::AttributeModel* attribute = set.attributes.Find(name);
  // An unknown name is an error, not a null result, so callers always get an attribute back.
  if (attribute == nullptr) NoAttribute(set.name, name);
  return HostObjectOf(Link(), *attribute);
}

std::int32_t AttributeSetImpl::Count() {
  return static_cast<std::int32_t>(EnterSet("AttributeSet.Count").attributes.size());
}

// The reference is to the model's own string. It must not be kept past the removal of the set,
// when ItemGone moves the text away.
const std::string& AttributeSetImpl::Name() { return EnterSet("AttributeSet.Name").name; }

// The type number is stored as given, with no check. As with sets, a duplicate name makes Append
// return null and throws before the document is marked as modified.
std::shared_ptr<host::Attribute> AttributeSetImpl::Add(std::string_view name, std::int32_t type) {
  model::AttributeSetModel& set = EnterSet("AttributeSet.Add");
  auto attribute = model::MakeItem<model::AttributeModel>(set.attributes.GetArena());
  attribute->name = name;
  attribute->type = type;
  model::AttributeModel* added = set.attributes.Append(attribute);
  if (added == nullptr) {
    Fail(kErrDuplicateName, "the attribute set " + Quoted(set.name) + " has an attribute " +
                                Quoted(name) + " already");
  }
  Document().MarkModified();
  return HostObjectOf(Link(), *added);
}

void AttributeSetImpl::Remove(std::string_view name) {
  model::AttributeSetModel& set = EnterSet("AttributeSet.Remove");
  // The attribute's host object hears of it as the attribute is destroyed.
  if (!set.attributes.Remove(name)) NoAttribute(set.name, name);
  // A failed removal has thrown by now, so the document is marked only for a real change.
  Document().MarkModified();
}

const std::vector<std::shared_ptr<host::Attribute>>& AttributeSetImpl::Attributes() {
  model::AttributeSetModel& set = EnterSet("AttributeSet.Attributes");
  // The list is made on the first call, so a set whose attributes are never listed this way
  // carries just an empty pointer. Later calls refresh the same list, so copy it if you need an
  // earlier state.
  if (!listed_) listed_ = std::make_unique<std::vector<std::shared_ptr<host::Attribute>>>();
  const DocLinkPtr link = Link();
  return RefreshList<AttributeImpl>(
      *listed_, set.attributes.Items(),
      [&](model::AttributeModel& item) { return HostObjectOf(link, item); });
}

void AttributeSetImpl::ItemGone() noexcept {
  // The set is being destroyed: its name is free to take. What it holds of
  // the document goes: it lives in the document's pools, which would
  // otherwise never be let go.
  if (link_->doc != nullptr) gone_name_ = std::move(set_->name);
  // Must follow the move of the name, which still reads through set_. It is cleared whether or not
  // the document is open.
  set_ = nullptr;
  // The listed pointers share ownership of the link, and the link leads to the pools that hold
  // this very object. Dropping the list breaks that circle.
  listed_.reset();
}

// Uses the name saved by ItemGone, as set_ is null by now. The set's object may still be in the
// drawing; only the set has gone.
void AttributeSetImpl::Removed(MemberId member) const {
  EnterEnded(member);
  Fail(kErrDisconnected,
       "the attribute set " + Quoted(gone_name_) + " was removed from its object");
}

// ---- Attribute -----------------------------------------------------------------------

host::Variant AttributeImpl::Value() { return EnterAttribute("Attribute.Value").value; }

// Marks the document as modified even when the new value equals the old one, and does not compare
// the value with the attribute's type. The mark comes after the assignment, so a copy that throws
// leaves no mark.
void AttributeImpl::SetValue(const host::Variant& value) {
  EnterAttribute("Attribute.SetValue").value = value;
  Document().MarkModified();
}

const std::string& AttributeImpl::Name() { return EnterAttribute("Attribute.Name").name; }

std::int32_t AttributeImpl::Type() { return EnterAttribute("Attribute.Type").type; }

void AttributeImpl::ItemGone() noexcept {
  // The attribute is being destroyed: its name is free to take.
  if (link_->doc != nullptr) gone_name_ = std::move(attribute_->name);
  // Cleared after the name is taken, for the move above reads through this pointer.
  attribute_ = nullptr;
}

// Reports the saved name in the same way as a removed set does, after EnterEnded has had its
// chance to throw.
void AttributeImpl::Removed(MemberId member) const {
  EnterEnded(member);
  Fail(kErrDisconnected, "the attribute " + Quoted(gone_name_) + " was removed from its set");
}

}  // namespace substitute::detail
