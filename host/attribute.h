// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <string>

#include "host/object.h"
#include "host/variant.h"

namespace host {

// One attribute of an attribute set: a name, a type number and a value.
class Attribute : public Object {
 public:
  // The value (a copy).
  virtual Variant Value() = 0;
  // Replaces the value.
  virtual void SetValue(const Variant& value) = 0;
  // The attribute's name; valid until this member is called again on this
  // attribute (see host::Object).
  virtual const std::string& Name() = 0;
  // Links are stored with type 8 (text).
  virtual std::int32_t Type() = 0;
};

inline constexpr std::int32_t kTextAttributeType = 8;

}  // namespace host
