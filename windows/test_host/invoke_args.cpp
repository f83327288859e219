// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/invoke_args.h"

#include "windows/services/bstr.h"
#include "windows/services/owned_variant.h"

namespace windows::test_host {

namespace {

// Reads the arguments of one Invoke call in the caller's order and writes results back through
// by-reference ones. The constructor sets a put's value apart from the positional arguments; Slot
// then turns an index into a place in the reversed array, and the typed readers convert what they
// find there. The setters write to the slot as passed, while Value, Has and PutValue see through a
// reference to another variant by one level. A call that cannot be served leaves as InvokeRefused,
// and the DISPPARAMS must outlive the object.
const VARIANT& Followed(const VARIANT& value) {
  if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal != nullptr) return *value.pvarVal;
  return value;
}

}  // namespace

InvokeArgs::InvokeArgs(DISPPARAMS* params, WORD flags) : params_(params), flags_(flags) {
  // Without params the count stays 0 and there is no put value, so every index counts as missing.
  if (params_ == nullptr) return;
  count_ = params_->cArgs;
  // Named arguments come first in rgvarg; a put's value is the only one a
  // served member takes.
  for (UINT i = 0; i < params_->cNamedArgs; ++i) {
    if (params_->rgdispidNamedArgs[i] != DISPID_PROPERTYPUT) {
      throw InvokeRefused{DISP_E_NONAMEDARGS};
    }
    put_ = &params_->rgvarg[i];
  }
  // With 3 arguments of which 1 is a put's value, 2 positional ones remain: index 0 is rgvarg[2],
  // index 1 is rgvarg[1], and rgvarg[0] is the value.
  count_ -= params_->cNamedArgs;
}

VARIANT& InvokeArgs::Slot(std::size_t index) const {
  // Checking against count_ rather than cArgs keeps a put's value from being read as a positional
  // argument.
  if (index >= count_) throw InvokeRefused{DISP_E_BADPARAMCOUNT};
  return params_->rgvarg[params_->cArgs - 1 - index];
}

bool InvokeArgs::Has(std::size_t index) const {
  if (index >= count_) return false;
  const VARIANT& value = Followed(Slot(index));
  return !(value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND);
}

const VARIANT& InvokeArgs::Value(std::size_t index) const { return Followed(Slot(index)); }

// The result is a new variant the caller must clear if it holds a string; the numeric and boolean
// readers have nothing to free.
VARIANT InvokeArgs::Converted(const VARIANT& value, VARTYPE type) const {
  VARIANT converted;
  ::VariantInit(&converted);
  // VariantChangeType follows a by-reference source itself.
  if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, type))) {
    throw InvokeRefused{DISP_E_TYPEMISMATCH};
  }
  return converted;
}

std::string InvokeArgs::Text(std::size_t index) const {
  VARIANT converted = Converted(Slot(index), VT_BSTR);
  std::string text = platform::win32::FromBstr(converted.bstrVal);
  ::VariantClear(&converted);
  return text;
}

std::int32_t InvokeArgs::Int32(std::size_t index) const {
  return Converted(Slot(index), VT_I4).lVal;
}

double InvokeArgs::Double(std::size_t index) const { return Converted(Slot(index), VT_R8).dblVal; }

// Compared with VARIANT_FALSE because automation's true is -1, not 1.
bool InvokeArgs::Bool(std::size_t index) const {
  return Converted(Slot(index), VT_BOOL).boolVal != VARIANT_FALSE;
}

// Takes only object types, without conversion. An empty or null variant means no object, while
// anything else is a type mismatch.
IDispatch* InvokeArgs::Object(std::size_t index) const {
  const VARIANT& value = Value(index);
  if (value.vt == VT_DISPATCH) return value.pdispVal;
  if (value.vt == (VT_BYREF | VT_DISPATCH)) return *value.ppdispVal;
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return nullptr;
  throw InvokeRefused{DISP_E_TYPEMISMATCH};
}

void InvokeArgs::SetText(std::size_t index, const std::string& text) const {
  VARIANT& slot = Slot(index);
  if (slot.vt == (VT_BYREF | VT_BSTR)) {
    ::SysFreeString(*slot.pbstrVal);
    *slot.pbstrVal = platform::win32::NewBstr(text);
  } else if (slot.vt == (VT_BYREF | VT_VARIANT)) {
    // The new value is built before the old one is cleared, and Detach hands its string over to
    // the caller's variant.
    platform::win32::OwnedVariant value = platform::win32::OwnedVariant::Text(text);
    ::VariantClear(slot.pvarVal);
    *slot.pvarVal = value.Detach();
  }
}

// A caller's variant is cleared before it is retyped, since it may hold a string or object that
// would otherwise leak. The other setters do the same.
void InvokeArgs::SetInt32(std::size_t index, std::int32_t value) const {
  VARIANT& slot = Slot(index);
  if (slot.vt == (VT_BYREF | VT_I4)) {
    *slot.plVal = value;
  } else if (slot.vt == (VT_BYREF | VT_VARIANT)) {
    ::VariantClear(slot.pvarVal);
    slot.pvarVal->vt = VT_I4;
    slot.pvarVal->lVal = value;
  }
}

void InvokeArgs::SetDouble(std::size_t index, double value) const {
  VARIANT& slot = Slot(index);
  if (slot.vt == (VT_BYREF | VT_R8)) {
    *slot.pdblVal = value;
  } else if (slot.vt == (VT_BYREF | VT_VARIANT)) {
    ::VariantClear(slot.pvarVal);
    slot.pvarVal->vt = VT_R8;
    slot.pvarVal->dblVal = value;
  }
}

void InvokeArgs::SetBool(std::size_t index, bool value) const {
  VARIANT& slot = Slot(index);
  const VARIANT_BOOL flag = value ? VARIANT_TRUE : VARIANT_FALSE;
  if (slot.vt == (VT_BYREF | VT_BOOL)) {
    *slot.pboolVal = flag;
  } else if (slot.vt == (VT_BYREF | VT_VARIANT)) {
    ::VariantClear(slot.pvarVal);
    slot.pvarVal->vt = VT_BOOL;
    slot.pvarVal->boolVal = flag;
  }
}

void InvokeArgs::SetObject(std::size_t index, IDispatch* object) const {
  VARIANT& slot = Slot(index);
  // The new reference is taken before the old one is released, so storing the object already there
  // cannot destroy it in between.
  if (object) object->AddRef();
  if (slot.vt == (VT_BYREF | VT_DISPATCH)) {
    if (*slot.ppdispVal) (*slot.ppdispVal)->Release();
    *slot.ppdispVal = object;
  } else if (slot.vt == (VT_BYREF | VT_VARIANT)) {
    ::VariantClear(slot.pvarVal);
    slot.pvarVal->vt = VT_DISPATCH;
    slot.pvarVal->pdispVal = object;
  } else if (object) {
    // Nothing was stored, so the reference taken above is given back.
    object->Release();
  }
}

const VARIANT& InvokeArgs::PutValue() const {
  if (put_ == nullptr) throw InvokeRefused{DISP_E_PARAMNOTOPTIONAL};
  return Followed(*put_);
}

std::string InvokeArgs::PutText() const {
  VARIANT converted = Converted(PutValue(), VT_BSTR);
  std::string text = platform::win32::FromBstr(converted.bstrVal);
  ::VariantClear(&converted);
  return text;
}

bool InvokeArgs::PutBool() const { return Converted(PutValue(), VT_BOOL).boolVal != VARIANT_FALSE; }

double InvokeArgs::PutDouble() const { return Converted(PutValue(), VT_R8).dblVal; }

IDispatch* InvokeArgs::PutObject() const {
  const VARIANT& value = PutValue();
  if (value.vt == VT_DISPATCH) return value.pdispVal;
  // Assigning an empty or null variant gives null, meaning no object.
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return nullptr;
  throw InvokeRefused{DISP_E_TYPEMISMATCH};
}

}  // namespace windows::test_host
