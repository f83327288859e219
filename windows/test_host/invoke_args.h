// SPDX-License-Identifier: Apache-2.0
#pragma once
// The arguments of one IDispatch::Invoke as the served objects read them:
// in the order the caller wrote them (automation passes them last first),
// by-reference ones followed to their values and written back through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "windows/services/ole_header.h"

namespace windows::test_host {

// A call that automation itself refuses (a missing argument, one of the
// wrong type): Invoke returns `result` without an exception record.
struct InvokeRefused {
  HRESULT result;
};

class InvokeArgs {
 public:
  // `params` as Invoke received them; the value of a property put (the
  // argument named DISPID_PROPERTYPUT) is kept apart from the others.
  InvokeArgs(DISPPARAMS* params, WORD flags);

  bool IsPut() const { return (flags_ & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
  // The positional arguments, without a put's value.
  std::size_t Count() const { return count_; }
  // Whether argument `index` (0 = the first the caller wrote) was given and
  // is not a skipped optional one (VT_ERROR DISP_E_PARAMNOTFOUND).
  bool Has(std::size_t index) const;

  // Argument `index` converted to the type asked for; throws InvokeRefused
  // (DISP_E_BADPARAMCOUNT when missing, DISP_E_TYPEMISMATCH when it does
  // not convert).
  std::string Text(std::size_t index) const;
  std::int32_t Int32(std::size_t index) const;
  double Double(std::size_t index) const;
  bool Bool(std::size_t index) const;
  // An object argument, not added to (none gives null).
  IDispatch* Object(std::size_t index) const;
  // The argument itself, by-reference followed.
  const VARIANT& Value(std::size_t index) const;

  // Writes through a by-reference argument `index` of the matching type;
  // an argument passed by value is left alone, as automation does.
  void SetText(std::size_t index, const std::string& text) const;
  void SetInt32(std::size_t index, std::int32_t value) const;
  void SetDouble(std::size_t index, double value) const;
  void SetBool(std::size_t index, bool value) const;
  // Stores a reference of its own to `object` (null: none).
  void SetObject(std::size_t index, IDispatch* object) const;

  // The value a property put assigns; throws InvokeRefused when not a put.
  const VARIANT& PutValue() const;
  std::string PutText() const;
  bool PutBool() const;
  double PutDouble() const;
  IDispatch* PutObject() const;

 private:
  VARIANT& Slot(std::size_t index) const;  // the argument as passed
  VARIANT Converted(const VARIANT& value, VARTYPE type) const;

  DISPPARAMS* params_;
  WORD flags_;
  std::size_t count_ = 0;
  VARIANT* put_ = nullptr;
};

}  // namespace windows::test_host
