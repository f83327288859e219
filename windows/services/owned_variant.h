// SPDX-License-Identifier: Apache-2.0
#pragma once
// An automation VARIANT that owns what it holds (text, object reference)
// and clears it when dropped or replaced.

#include <cstdint>
#include <string_view>

#include "windows/services/ole_header.h"

namespace platform::win32 {

class OwnedVariant {
 public:
  // Empty (VT_EMPTY).
  OwnedVariant() { ::VariantInit(&value_); }
  // A copy made by VariantCopy (an object gets a reference of its own).
  // Throws std::bad_alloc when the copy fails.
  OwnedVariant(const OwnedVariant& other);
  OwnedVariant& operator=(const OwnedVariant& other);
  OwnedVariant(OwnedVariant&& other) noexcept;
  OwnedVariant& operator=(OwnedVariant&& other) noexcept;
  ~OwnedVariant() { ::VariantClear(&value_); }

  static OwnedVariant Bool(bool value);             // VT_BOOL
  static OwnedVariant Int16(std::int16_t value);    // VT_I2
  static OwnedVariant Int32(std::int32_t value);    // VT_I4
  static OwnedVariant Double(double value);         // VT_R8
  static OwnedVariant Text(std::string_view utf8);  // VT_BSTR
  // VT_DISPATCH holding a reference of its own; null gives a null object.
  static OwnedVariant Object(IDispatch* object);
  // VT_UNKNOWN holding a reference of its own.
  static OwnedVariant Unknown(IUnknown* object);
  // Takes over `value`, which a call handed out; `value` is left empty.
  static OwnedVariant Adopt(VARIANT& value);

  VARIANT* get() { return &value_; }
  const VARIANT* get() const { return &value_; }
  VARTYPE type() const { return value_.vt; }
  // The slot for a call that hands out a VARIANT; clears the old value.
  VARIANT* Put();
  // Hands the value to the caller, who then clears it; this one is empty.
  VARIANT Detach();

 private:
  VARIANT value_;
};

}  // namespace platform::win32
