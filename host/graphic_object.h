#pragma once
#include <memory>
#include <string>

#include "host/attribute_set.h"

namespace host {

// A drawing object of the host that can carry named attribute sets.
class GraphicObject : public Object {
 public:
  // Whether the object carries a set of that name. A host whose answer is
  // null reports False here.
  virtual bool IsAttributeSetPresent(const std::string& set_name) = 0;
  virtual std::shared_ptr<host::AttributeSets> AttributeSets() = 0;
  // The named set, as "AttributeSets" with one argument; throws when absent.
  virtual std::shared_ptr<AttributeSet> AttributeSets(const std::string& set_name) = 0;
  // The name of the object's layer.
  virtual std::string Layer() = 0;
};

}  // namespace host
