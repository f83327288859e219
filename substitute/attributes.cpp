#include "substitute/core.h"
#include "substitute/graphic_objects.h"

namespace substitute::detail {

// ---- GraphicObject ------------------------------------------------------------

GraphicObjectImpl::GraphicObjectImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc,
                                     DocName doc_name, model::ObjectModel& object)
    : DocumentPart(core, doc, doc_name),
      object_(object),
      sets_(std::make_shared<AttributeSetsImpl>(std::move(core), std::move(doc),
                                                std::move(doc_name), object)) {}

bool GraphicObjectImpl::IsAttributeSetPresent(const std::string& set_name) {
  CheckDocument("GraphicObject.IsAttributeSetPresent");
  return object_.attribute_sets.Find(set_name) != nullptr;
}

std::shared_ptr<host::AttributeSets> GraphicObjectImpl::AttributeSets() {
  CheckDocument("GraphicObject.AttributeSets");
  return sets_;
}

std::shared_ptr<host::AttributeSet> GraphicObjectImpl::AttributeSets(const std::string& set_name) {
  CheckDocument("GraphicObject.AttributeSets");
  model::AttributeSetModel* set = object_.attribute_sets.Find(set_name);
  if (set == nullptr) {
    Fail(host::kErrInvalidCall,
         "the object " + Quoted(object_.id) + " has no attribute set " + Quoted(set_name));
  }
  return sets_->Wrap(*set);
}

std::string GraphicObjectImpl::Layer() {
  CheckDocument("GraphicObject.Layer");
  return object_.layer;
}

const model::ObjectModel* GraphicObjectImpl::Model() const {
  return doc_.expired() ? nullptr : &object_;
}

// ---- AttributeSets --------------------------------------------------------------

std::shared_ptr<AttributeSetImpl> AttributeSetsImpl::Wrap(model::AttributeSetModel& set) {
  for (const auto& wrapper : sets_) {
    if (wrapper->Model() == &set) return wrapper;
  }
  // Room for the object's other sets and one more, as a conversion adds.
  if (sets_.empty()) sets_.reserve(object_.attribute_sets.size() + 1);
  return sets_.emplace_back(std::make_shared<AttributeSetImpl>(core_, doc_, doc_name_, set));
}

std::shared_ptr<host::AttributeSet> AttributeSetsImpl::Item(const std::string& name) {
  CheckDocument("AttributeSets.Item");
  model::AttributeSetModel* set = object_.attribute_sets.Find(name);
  if (set == nullptr) {
    Fail(host::kErrInvalidCall,
         "the object " + Quoted(object_.id) + " has no attribute set " + Quoted(name));
  }
  return Wrap(*set);
}

std::shared_ptr<host::AttributeSet> AttributeSetsImpl::Add(const std::string& name) {
  auto doc = EnterDocument("AttributeSets.Add");
  auto set = std::make_unique<model::AttributeSetModel>();
  set->name = name;
  model::AttributeSetModel* added = object_.attribute_sets.Append(set);
  if (added == nullptr) {
    Fail(kErrDuplicateName,
         "the object " + Quoted(object_.id) + " has an attribute set " + Quoted(name) + " already");
  }
  doc->MarkModified();
  return Wrap(*added);
}

void AttributeSetsImpl::Remove(const std::string& name) {
  auto doc = EnterDocument("AttributeSets.Remove");
  model::AttributeSetModel* set = object_.attribute_sets.Find(name);
  if (set == nullptr) {
    Fail(host::kErrInvalidCall,
         "the object " + Quoted(object_.id) + " has no attribute set " + Quoted(name));
  }
  for (auto it = sets_.begin(); it != sets_.end(); ++it) {
    if ((*it)->Model() == set) {
      (*it)->Detach();
      sets_.erase(it);
      break;
    }
  }
  object_.attribute_sets.Remove(name);
  doc->MarkModified();
}

// ---- AttributeSet ------------------------------------------------------------------

std::shared_ptr<AttributeImpl> AttributeSetImpl::Wrap(model::AttributeModel& attribute) {
  auto& slot = attributes_[&attribute];
  if (!slot) slot = std::make_shared<AttributeImpl>(core_, doc_, doc_name_, attribute);
  return slot;
}

void AttributeSetImpl::Detach() {
  name_ = set_->name;
  set_ = nullptr;
  for (const auto& [model, attribute] : attributes_) attribute->Detach();
  attributes_.clear();
}

model::AttributeSetModel& AttributeSetImpl::CheckSet(std::string_view member) const {
  CheckDocument(member);
  if (set_ == nullptr) {
    Fail(kErrDisconnected, "the attribute set " + Quoted(name_) + " was removed from its object");
  }
  return *set_;
}

std::pair<std::shared_ptr<DocState>, model::AttributeSetModel*> AttributeSetImpl::EnterSet(
    std::string_view member) const {
  auto doc = EnterDocument(member);
  if (set_ == nullptr) {
    Fail(kErrDisconnected, "the attribute set " + Quoted(name_) + " was removed from its object");
  }
  return {std::move(doc), set_};
}

std::shared_ptr<host::Attribute> AttributeSetImpl::Item(std::int32_t index) {
  model::AttributeSetModel* set = &CheckSet("AttributeSet.Item");
  if (index < 1 || static_cast<std::size_t>(index) > set->attributes.size()) {
    Fail(host::kErrSubscriptOutOfRange,
         "Subscript out of range: the attribute set " + Quoted(set->name) + " has " +
             std::to_string(set->attributes.size()) + " attributes, asked for number " +
             std::to_string(index));
  }
  return Wrap(set->attributes[static_cast<std::size_t>(index) - 1]);
}

std::shared_ptr<host::Attribute> AttributeSetImpl::Item(const std::string& name) {
  model::AttributeSetModel* set = &CheckSet("AttributeSet.Item");
  model::AttributeModel* attribute = set->attributes.Find(name);
  if (attribute == nullptr) {
    Fail(host::kErrInvalidCall,
         "the attribute set " + Quoted(set->name) + " has no attribute " + Quoted(name));
  }
  return Wrap(*attribute);
}

std::int32_t AttributeSetImpl::Count() {
  return static_cast<std::int32_t>(CheckSet("AttributeSet.Count").attributes.size());
}

std::string AttributeSetImpl::Name() {
  return CheckSet("AttributeSet.Name").name;
}

std::shared_ptr<host::Attribute> AttributeSetImpl::Add(const std::string& name, std::int32_t type) {
  auto [doc, set] = EnterSet("AttributeSet.Add");
  auto attribute = std::make_unique<model::AttributeModel>();
  attribute->name = name;
  attribute->type = type;
  model::AttributeModel* added = set->attributes.Append(attribute);
  if (added == nullptr) {
    Fail(kErrDuplicateName, "the attribute set " + Quoted(set->name) + " has an attribute " +
                                Quoted(name) + " already");
  }
  doc->MarkModified();
  return Wrap(*added);
}

void AttributeSetImpl::Remove(const std::string& name) {
  auto [doc, set] = EnterSet("AttributeSet.Remove");
  model::AttributeModel* attribute = set->attributes.Find(name);
  if (attribute == nullptr) {
    Fail(host::kErrInvalidCall,
         "the attribute set " + Quoted(set->name) + " has no attribute " + Quoted(name));
  }
  if (auto found = attributes_.find(attribute); found != attributes_.end()) {
    found->second->Detach();
    attributes_.erase(found);
  }
  set->attributes.Remove(name);
  doc->MarkModified();
}

std::vector<std::shared_ptr<host::Attribute>> AttributeSetImpl::Attributes() {
  const model::AttributeSetModel& set = CheckSet("AttributeSet.Attributes");
  std::vector<std::shared_ptr<host::Attribute>> attributes;
  attributes.reserve(set.attributes.size());
  attributes_.reserve(set.attributes.size());
  for (const auto& attribute : set.attributes.Items()) {
    attributes.push_back(Wrap(*attribute));
  }
  return attributes;
}

// ---- Attribute -----------------------------------------------------------------------

model::AttributeModel& AttributeImpl::EnterAttribute(std::string_view member,
                                                     std::shared_ptr<DocState>* doc) const {
  if (doc != nullptr) {
    *doc = EnterDocument(member);
  } else {
    CheckDocument(member);
  }
  if (attribute_ == nullptr) {
    Fail(kErrDisconnected, "the attribute " + Quoted(name_) + " was removed from its set");
  }
  return *attribute_;
}

host::Variant AttributeImpl::Value() { return EnterAttribute("Attribute.Value").value; }

void AttributeImpl::SetValue(const host::Variant& value) {
  std::shared_ptr<DocState> doc;
  EnterAttribute("Attribute.SetValue", &doc).value = value;
  doc->MarkModified();
}

std::string AttributeImpl::Name() { return EnterAttribute("Attribute.Name").name; }

std::int32_t AttributeImpl::Type() { return EnterAttribute("Attribute.Type").type; }

}  // namespace substitute::detail
