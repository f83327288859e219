// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "host/attribute_set.h"

namespace host {

// A drawing object of the host that can carry named attribute sets.
class GraphicObject : public Object {
 public:
  // Whether the object carries a set of that name. A host whose answer is
  // null reports False here.
  virtual bool IsAttributeSetPresent(std::string_view set_name) = 0;
  // The object's collection of sets.
  virtual std::shared_ptr<host::AttributeSets> AttributeSets() = 0;
  // The named set, as "AttributeSets" with one argument; throws when absent.
  virtual std::shared_ptr<AttributeSet> AttributeSets(std::string_view set_name) = 0;
  // The same call and answer for a caller that only reads the set where it
  // stands, without a counted reference: null when the host answers none;
  // throws when absent. Valid until this member, or AddInPlace on the
  // object's sets, is called again (see host::Object); not for comparing
  // identities.
  virtual AttributeSet* AttributeSetInPlace(std::string_view set_name) = 0;
  // The name of the object's layer; valid until this member is called again
  // on this object (see host::Object).
  virtual const std::string& Layer() = 0;
};

}  // namespace host
