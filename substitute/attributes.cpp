#include "substitute/core.h"

namespace substitute::detail {

// ---- GraphicObject ------------------------------------------------------------

GraphicObjectImpl::GraphicObjectImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc,
                                     std::string doc_name, model::ObjectModel& object)
    : DocumentPart(core, doc, doc_name),
      object_(object),
      sets_(std::make_shared<AttributeSetsImpl>(std::move(core), std::move(doc),
                                                std::move(doc_name), object)) {}

bool GraphicObjectImpl::IsAttributeSetPresent(const std::string& set_name) {
  EnterDocument("GraphicObject.IsAttributeSetPresent");
  return object_.attribute_sets.Find(set_name) != nullptr;
}

std::shared_ptr<host::AttributeSets> GraphicObjectImpl::AttributeSets() {
  EnterDocument("GraphicObject.AttributeSets");
  return sets_;
}

std::shared_ptr<host::AttributeSet> GraphicObjectImpl::AttributeSets(const std::string& set_name) {
  auto doc = EnterDocument("GraphicObject.AttributeSets");
  model::AttributeSetModel* set = object_.attribute_sets.Find(set_name);
  if (set == nullptr) {
    Fail(host::kErrInvalidCall,
         "the object " + Quoted(object_.id) + " has no attribute set " + Quoted(set_name));
  }
  return doc->Set(*set);
}

std::string GraphicObjectImpl::Layer() {
  EnterDocument("GraphicObject.Layer");
  return object_.layer;
}

const model::ObjectModel* GraphicObjectImpl::Model() const {
  return doc_.expired() ? nullptr : &object_;
}

// ---- AttributeSets --------------------------------------------------------------

std::shared_ptr<host::AttributeSet> AttributeSetsImpl::Item(const std::string& name) {
  auto doc = EnterDocument("AttributeSets.Item");
  model::AttributeSetModel* set = object_.attribute_sets.Find(name);
  if (set == nullptr) {
    Fail(host::kErrInvalidCall,
         "the object " + Quoted(object_.id) + " has no attribute set " + Quoted(name));
  }
  return doc->Set(*set);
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
  return doc->Set(*added);
}

void AttributeSetsImpl::Remove(const std::string& name) {
  auto doc = EnterDocument("AttributeSets.Remove");
  model::AttributeSetModel* set = object_.attribute_sets.Find(name);
  if (set == nullptr) {
    Fail(host::kErrInvalidCall,
         "the object " + Quoted(object_.id) + " has no attribute set " + Quoted(name));
  }
  doc->Forget(*set);
  object_.attribute_sets.Remove(name);
}

// ---- AttributeSet ------------------------------------------------------------------

std::pair<std::shared_ptr<DocState>, model::AttributeSetModel*> AttributeSetImpl::EnterSet(
    std::string_view member) const {
  auto doc = EnterDocument(member);
  if (set_ == nullptr) {
    Fail(kErrDisconnected, "the attribute set " + Quoted(name_) + " was removed from its object");
  }
  return {std::move(doc), set_};
}

std::shared_ptr<host::Attribute> AttributeSetImpl::Item(std::int32_t index) {
  auto [doc, set] = EnterSet("AttributeSet.Item");
  if (index < 1 || static_cast<std::size_t>(index) > set->attributes.size()) {
    Fail(host::kErrSubscriptOutOfRange,
         "Subscript out of range: the attribute set " + Quoted(set->name) + " has " +
             std::to_string(set->attributes.size()) + " attributes, asked for number " +
             std::to_string(index));
  }
  return doc->Attribute(set->attributes[static_cast<std::size_t>(index) - 1]);
}

std::shared_ptr<host::Attribute> AttributeSetImpl::Item(const std::string& name) {
  auto [doc, set] = EnterSet("AttributeSet.Item");
  model::AttributeModel* attribute = set->attributes.Find(name);
  if (attribute == nullptr) {
    Fail(host::kErrInvalidCall,
         "the attribute set " + Quoted(set->name) + " has no attribute " + Quoted(name));
  }
  return doc->Attribute(*attribute);
}

std::int32_t AttributeSetImpl::Count() {
  auto [doc, set] = EnterSet("AttributeSet.Count");
  return static_cast<std::int32_t>(set->attributes.size());
}

std::string AttributeSetImpl::Name() {
  auto [doc, set] = EnterSet("AttributeSet.Name");
  return set->name;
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
  return doc->Attribute(*added);
}

void AttributeSetImpl::Remove(const std::string& name) {
  auto [doc, set] = EnterSet("AttributeSet.Remove");
  model::AttributeModel* attribute = set->attributes.Find(name);
  if (attribute == nullptr) {
    Fail(host::kErrInvalidCall,
         "the attribute set " + Quoted(set->name) + " has no attribute " + Quoted(name));
  }
  doc->Forget(*attribute);
  set->attributes.Remove(name);
}

std::vector<std::shared_ptr<host::Attribute>> AttributeSetImpl::Attributes() {
  auto [doc, set] = EnterSet("AttributeSet.Attributes");
  std::vector<std::shared_ptr<host::Attribute>> attributes;
  attributes.reserve(set->attributes.size());
  for (const auto& attribute : set->attributes.Items()) {
    attributes.push_back(doc->Attribute(*attribute));
  }
  return attributes;
}

// ---- Attribute -----------------------------------------------------------------------

model::AttributeModel& AttributeImpl::EnterAttribute(std::string_view member) const {
  EnterDocument(member);
  if (attribute_ == nullptr) {
    Fail(kErrDisconnected, "the attribute " + Quoted(name_) + " was removed from its set");
  }
  return *attribute_;
}

host::Variant AttributeImpl::Value() { return EnterAttribute("Attribute.Value").value; }

void AttributeImpl::SetValue(const host::Variant& value) {
  EnterAttribute("Attribute.SetValue").value = value;
}

std::string AttributeImpl::Name() { return EnterAttribute("Attribute.Name").name; }

std::int32_t AttributeImpl::Type() { return EnterAttribute("Attribute.Type").type; }

}  // namespace substitute::detail
