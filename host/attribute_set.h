// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/attribute.h"

namespace host {

// A named, ordered set of attributes on a graphic object.
class AttributeSet : public Object {
 public:
  // The attribute at a 1-based index; throws when out of range.
  virtual std::shared_ptr<Attribute> Item(std::int32_t index) = 0;
  // The attribute of that name; throws when the set holds none.
  virtual std::shared_ptr<Attribute> Item(std::string_view name) = 0;
  // The number of attributes.
  virtual std::int32_t Count() = 0;
  // The set's name; valid until this member is called again on this set
  // (see host::Object).
  virtual const std::string& Name() = 0;
  // Appends a new attribute after the existing ones and returns it; its
  // value starts empty.
  virtual std::shared_ptr<Attribute> Add(std::string_view name, std::int32_t type) = 0;
  // Removes the attribute of that name.
  virtual void Remove(std::string_view name) = 0;
  // The attributes in stored order (one call); the list is valid until this
  // member is called again on this set (see host::Object).
  virtual const std::vector<std::shared_ptr<Attribute>>& Attributes() = 0;
};

// The attribute sets of one graphic object.
class AttributeSets : public Object {
 public:
  // The set of that name; throws when the object has none.
  virtual std::shared_ptr<AttributeSet> Item(std::string_view name) = 0;
  // Adds a new empty set and returns it (a host may return none).
  virtual std::shared_ptr<AttributeSet> Add(std::string_view name) = 0;
  // The same call and answer for a caller that only reads or fills the new
  // set where it stands, without a counted reference: valid while this
  // collection is held, until this member or the object's
  // AttributeSetInPlace is called again (see host::Object).
  virtual AttributeSet* AddInPlace(std::string_view name) = 0;
  // Removes the set of that name.
  virtual void Remove(std::string_view name) = 0;
};

}  // namespace host
