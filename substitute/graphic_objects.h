// SPDX-License-Identifier: Apache-2.0
#pragma once
// Graphic objects, their attribute sets and attributes (attributes.cpp).
// Each stands for one item of the drawing and is kept in the item's host
// slot; when the item goes, it fails every call from then on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/graphic_object.h"
#include "substitute/host_part.h"
#include "substitute/members.h"
#include "substitute/model.h"

namespace substitute::detail {

class AttributeSetsImpl;
class AttributeSetImpl;
class AttributeImpl;

// The part of a graphic object's host object that holds the object while it
// is in its drawing.
class ObjectPart : public DocumentPart {
 public:
  ObjectPart(DocLink& link, model::ObjectModel& object) : DocumentPart(link), object_(&object) {}

  // The object left its drawing, under that id: every call fails from now on.
  void ObjectGone(std::string id) noexcept {
    id_.Keep(std::move(id));
    object_ = nullptr;
  }

 protected:
  model::ObjectModel& EnterObject(MemberId member) const {
    CheckPresent(member);
    Count(member);
    return *object_;
  }
  // Fails the call of `member` once the object left its drawing; counts
  // nothing.
  void CheckPresent(MemberId member) const {
    if (object_ == nullptr) [[unlikely]] {
      Removed(member);
    }
  }
  model::ObjectModel* object_;
  GoneName id_;

 private:
  [[noreturn]] void Removed(MemberId member) const;
};

// An object's set collection: a view of its graphic object's host object,
// kept inside it and handed out under its ownership, so that asking for the
// collection makes nothing.
class AttributeSetsImpl : public host::AttributeSets {
 public:
  explicit AttributeSetsImpl(GraphicObjectImpl& owner) : owner_(owner) {}
  std::shared_ptr<host::AttributeSet> Item(std::string_view name) override;
  std::shared_ptr<host::AttributeSet> Add(std::string_view name) override;
  host::AttributeSet* AddInPlace(std::string_view name) override;
  void Remove(std::string_view name) override;

 private:
  model::AttributeSetModel& AddSet(std::string_view name);

  GraphicObjectImpl& owner_;
};

// The set AttributeSetInPlace or AddInPlace hands out while the set has no host object of
// its own: a view of the model's set, kept inside its graphic object's host
// object and aimed anew by each such call, so that reading a set where it
// stands makes nothing. Its count and name are read from the model; every
// other member goes to the set's own host object, made then.
class AttributeSetView : public host::AttributeSet {
 public:
  explicit AttributeSetView(GraphicObjectImpl& owner) : owner_(owner) {}
  void Aim(model::AttributeSetModel& set) { set_ = &set; }

  std::shared_ptr<host::Attribute> Item(std::int32_t index) override;
  std::shared_ptr<host::Attribute> Item(std::string_view name) override;
  std::int32_t Count() override;
  const std::string& Name() override;
  std::shared_ptr<host::Attribute> Add(std::string_view name, std::int32_t type) override;
  void Remove(std::string_view name) override;
  const std::vector<std::shared_ptr<host::Attribute>>& Attributes() override;

 private:
  // The set's own host object, once the object is known to be present.
  AttributeSetImpl& Kept(MemberId member) const;

  GraphicObjectImpl& owner_;
  model::AttributeSetModel* set_ = nullptr;
};

class GraphicObjectImpl : public host::GraphicObject, ObjectPart, public model::HostSlot::Holder {
 public:
  GraphicObjectImpl(DocLink& link, model::ObjectModel& object)
      : ObjectPart(link, object), sets_(*this), view_(*this) {}
  bool IsAttributeSetPresent(std::string_view set_name) override;
  std::shared_ptr<host::AttributeSets> AttributeSets() override;
  std::shared_ptr<host::AttributeSet> AttributeSets(std::string_view set_name) override;
  host::AttributeSet* AttributeSetInPlace(std::string_view set_name) override;
  const std::string& Layer() override;

  // For the host's own use (no call counted): the model, or none once the
  // object left its drawing or the drawing closed.
  const model::ObjectModel* Model() const { return object_; }
  void ItemGone() noexcept override;

 private:
  friend class AttributeSetsImpl;
  friend class AttributeSetView;
  model::AttributeSetModel& FindSet(std::string_view set_name);

  AttributeSetsImpl sets_;
  AttributeSetView view_;
};

class AttributeSetImpl : public host::AttributeSet, DocumentPart, public model::HostSlot::Holder {
 public:
  AttributeSetImpl(DocLink& link, model::AttributeSetModel& set) : DocumentPart(link), set_(&set) {}
  std::shared_ptr<host::Attribute> Item(std::int32_t index) override;
  std::shared_ptr<host::Attribute> Item(std::string_view name) override;
  std::int32_t Count() override;
  const std::string& Name() override;
  std::shared_ptr<host::Attribute> Add(std::string_view name, std::int32_t type) override;
  void Remove(std::string_view name) override;
  const std::vector<std::shared_ptr<host::Attribute>>& Attributes() override;

  void ItemGone() noexcept override;

 private:
  model::AttributeSetModel& EnterSet(MemberId member) const {
    if (set_ == nullptr) [[unlikely]] {
      Removed(member);
    }
    DocumentPart::Count(member);
    return *set_;
  }
  [[noreturn]] void Removed(MemberId member) const;

  model::AttributeSetModel* set_;
  std::string gone_name_;  // once the item went, unless its drawing closed
  // What Attributes gave last time, made on its first call: handed out
  // again while it still lists the set's attributes, one by one.
  std::unique_ptr<std::vector<std::shared_ptr<host::Attribute>>> listed_;
};

class AttributeImpl : public host::Attribute, DocumentPart, public model::HostSlot::Holder {
 public:
  AttributeImpl(DocLink& link, model::AttributeModel& attribute)
      : DocumentPart(link), attribute_(&attribute) {}
  host::Variant Value() override;
  void SetValue(const host::Variant& value) override;
  const std::string& Name() override;
  std::int32_t Type() override;

  void ItemGone() noexcept override;

 private:
  model::AttributeModel& EnterAttribute(MemberId member) const {
    if (attribute_ == nullptr) [[unlikely]] {
      Removed(member);
    }
    Count(member);
    return *attribute_;
  }
  [[noreturn]] void Removed(MemberId member) const;

  model::AttributeModel* attribute_;
  std::string gone_name_;  // once the item went, unless its drawing closed
};

// The host objects of model items, made on first use in the pools of
// `link` and kept in the item's slot: the same item is the same host object
// every time. Each is handed out as a reference to `link`.
std::shared_ptr<GraphicObjectImpl> HostObjectOf(const DocLinkPtr& link, model::ObjectModel& object);
std::shared_ptr<AttributeSetImpl> HostObjectOf(const DocLinkPtr& link,
                                               model::AttributeSetModel& set);
std::shared_ptr<AttributeImpl> HostObjectOf(const DocLinkPtr& link,
                                            model::AttributeModel& attribute);
// Makes room for `count` more graphic objects' host objects in one block.
void ReserveGraphicObjects(DocLink& link, std::size_t count);

}  // namespace substitute::detail
