// SPDX-License-Identifier: Apache-2.0
#include "windows/services/owned_variant.h"

#include <new>
#include <utility>

#include "windows/services/bstr.h"

namespace platform::win32 {

OwnedVariant::OwnedVariant(const OwnedVariant& other) {
  ::VariantInit(&value_);
  if (FAILED(::VariantCopy(&value_, const_cast<VARIANT*>(&other.value_)))) throw std::bad_alloc();
}

OwnedVariant& OwnedVariant::operator=(const OwnedVariant& other) {
  if (this != &other) *this = OwnedVariant(other);
  return *this;
}

OwnedVariant::OwnedVariant(OwnedVariant&& other) noexcept : value_(other.value_) {
  ::VariantInit(&other.value_);
}

OwnedVariant& OwnedVariant::operator=(OwnedVariant&& other) noexcept {
  std::swap(value_, other.value_);
  return *this;
}

OwnedVariant OwnedVariant::Bool(bool value) {
  OwnedVariant v;
  v.value_.vt = VT_BOOL;
  v.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

OwnedVariant OwnedVariant::Int16(std::int16_t value) {
  OwnedVariant v;
  v.value_.vt = VT_I2;
  v.value_.iVal = value;
  return v;
}

OwnedVariant OwnedVariant::Int32(std::int32_t value) {
  OwnedVariant v;
  v.value_.vt = VT_I4;
  v.value_.lVal = value;
  return v;
}

OwnedVariant OwnedVariant::Double(double value) {
  OwnedVariant v;
  v.value_.vt = VT_R8;
  v.value_.dblVal = value;
  return v;
}

OwnedVariant OwnedVariant::Text(std::string_view utf8) {
  OwnedVariant v;
  v.value_.bstrVal = NewBstr(utf8);
  v.value_.vt = VT_BSTR;
  return v;
}

OwnedVariant OwnedVariant::Object(IDispatch* object) {
  OwnedVariant v;
  v.value_.vt = VT_DISPATCH;
  v.value_.pdispVal = object;
  if (object) object->AddRef();
  return v;
}

OwnedVariant OwnedVariant::Unknown(IUnknown* object) {
  OwnedVariant v;
  v.value_.vt = VT_UNKNOWN;
  v.value_.punkVal = object;
  if (object) object->AddRef();
  return v;
}

OwnedVariant OwnedVariant::Adopt(VARIANT& value) {
  OwnedVariant v;
  v.value_ = value;
  ::VariantInit(&value);
  return v;
}

VARIANT* OwnedVariant::Put() {
  ::VariantClear(&value_);
  return &value_;
}

VARIANT OwnedVariant::Detach() {
  VARIANT value = value_;
  ::VariantInit(&value_);
  return value;
}

}  // namespace platform::win32
