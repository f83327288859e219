#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/attribute.h"

namespace host {

// A named, ordered set of attributes on a graphic object.
class AttributeSet : public Object {
 public:
  // The attribute at a 1-based index; throws when out of range.
  virtual std::shared_ptr<Attribute> Item(std::int32_t index) = 0;
  // The attribute of that name; throws when the set holds none.
  virtual std::shared_ptr<Attribute> Item(const std::string& name) = 0;
  virtual std::int32_t Count() = 0;
  virtual std::string Name() = 0;
  // Appends a new attribute after the existing ones and returns it; its
  // value starts empty.
  virtual std::shared_ptr<Attribute> Add(const std::string& name, std::int32_t type) = 0;
  // Removes the attribute of that name.
  virtual void Remove(const std::string& name) = 0;
  // The attributes in stored order (one call).
  virtual std::vector<std::shared_ptr<Attribute>> Attributes() = 0;
};

// The attribute sets of one graphic object.
class AttributeSets : public Object {
 public:
  // The set of that name; throws when the object has none.
  virtual std::shared_ptr<AttributeSet> Item(const std::string& name) = 0;
  // Adds a new empty set and returns it (a host may return none).
  virtual std::shared_ptr<AttributeSet> Add(const std::string& name) = 0;
  // Removes the set of that name.
  virtual void Remove(const std::string& name) = 0;
};

}  // namespace host
