#pragma once
// Graphic objects, their attribute sets and attributes (attributes.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/graphic_object.h"
#include "substitute/doc_state.h"
#include "substitute/host_part.h"
#include "substitute/model.h"

namespace substitute::detail {

class AttributeSetsImpl;

class GraphicObjectImpl : public host::GraphicObject, DocumentPart {
 public:
  GraphicObjectImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                    model::ObjectModel& object);
  bool IsAttributeSetPresent(const std::string& set_name) override;
  std::shared_ptr<host::AttributeSets> AttributeSets() override;
  std::shared_ptr<host::AttributeSet> AttributeSets(const std::string& set_name) override;
  std::string Layer() override;

  // For the host's own use (no call counted): the model, or none when the
  // document is closed.
  const model::ObjectModel* Model() const;

 private:
  model::ObjectModel& object_;
  std::shared_ptr<AttributeSetsImpl> sets_;
};

class AttributeSetsImpl : public host::AttributeSets, DocumentPart {
 public:
  AttributeSetsImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                    model::ObjectModel& object)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)), object_(object) {}
  std::shared_ptr<host::AttributeSet> Item(const std::string& name) override;
  std::shared_ptr<host::AttributeSet> Add(const std::string& name) override;
  void Remove(const std::string& name) override;

  // The host object of one of the object's sets: made on first use and kept
  // while the set is on the object, so the same set is the same object.
  std::shared_ptr<AttributeSetImpl> Wrap(model::AttributeSetModel& set);

 private:
  model::ObjectModel& object_;
  // The host objects of the object's sets made so far; objects have few.
  std::vector<std::shared_ptr<AttributeSetImpl>> sets_;
};

class AttributeSetImpl : public host::AttributeSet, DocumentPart {
 public:
  AttributeSetImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                   model::AttributeSetModel& set)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)),
        set_(&set) {}
  std::shared_ptr<host::Attribute> Item(std::int32_t index) override;
  std::shared_ptr<host::Attribute> Item(const std::string& name) override;
  std::int32_t Count() override;
  std::string Name() override;
  std::shared_ptr<host::Attribute> Add(const std::string& name, std::int32_t type) override;
  void Remove(const std::string& name) override;
  std::vector<std::shared_ptr<host::Attribute>> Attributes() override;

  // The set this stands for; none once it was removed.
  const model::AttributeSetModel* Model() const { return set_; }
  // The set left its object: this and the host objects of its attributes
  // fail every call from now on.
  void Detach();

 private:
  std::pair<std::shared_ptr<DocState>, model::AttributeSetModel*> EnterSet(
      std::string_view member) const;
  // As EnterSet, without a reference to the document's state.
  model::AttributeSetModel& CheckSet(std::string_view member) const;
  // The host object of one of the set's attributes: made on first use and
  // kept while the attribute is in the set.
  std::shared_ptr<AttributeImpl> Wrap(model::AttributeModel& attribute);
  model::AttributeSetModel* set_;
  std::string name_;  // the set's name once it was removed, for messages
  std::unordered_map<const model::AttributeModel*, std::shared_ptr<AttributeImpl>> attributes_;
};

class AttributeImpl : public host::Attribute, DocumentPart {
 public:
  AttributeImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                model::AttributeModel& attribute)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)),
        attribute_(&attribute) {}
  host::Variant Value() override;
  void SetValue(const host::Variant& value) override;
  std::string Name() override;
  std::int32_t Type() override;

  // The attribute left its set: every call fails from now on.
  void Detach() {
    name_ = attribute_->name;
    attribute_ = nullptr;
  }

 private:
  // As EnterDocument, then throws when the attribute was removed; hands the
  // document's state to `doc` when given.
  model::AttributeModel& EnterAttribute(std::string_view member,
                                        std::shared_ptr<DocState>* doc = nullptr) const;
  model::AttributeModel* attribute_;
  std::string name_;  // the attribute's name once it was removed, for messages
};

}  // namespace substitute::detail
