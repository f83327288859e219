// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/values.h"

#include <type_traits>

#include "host/error.h"
#include "windows/dispatch/call_error.h"
#include "windows/services/bstr.h"

namespace windows::dispatch {

namespace {

constexpr std::int32_t kErrObjectRequired = host::kErrObjectRequired;

// `value` with any reference followed.
const VARIANT& Target(const VARIANT& value) {
  if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal != nullptr) return *value.pvarVal;
  return value;
}

// `value` converted to `type` (through any reference).
OwnedVariant Converted(const VARIANT& value, VARTYPE type, std::string_view member) {
  OwnedVariant source;
  ThrowIfFailed(::VariantCopyInd(source.get(), const_cast<VARIANT*>(&value)), nullptr, member);
  OwnedVariant converted;
  ThrowIfFailed(::VariantChangeType(converted.get(), source.get(), 0, type), nullptr, member);
  return converted;
}

}  // namespace

bool IsEmptyOrNull(const VARIANT& value) {
  const VARIANT& target = Target(value);
  const VARTYPE type = static_cast<VARTYPE>(target.vt & ~VT_BYREF);
  return type == VT_EMPTY || type == VT_NULL;
}

std::string TextOf(const VARIANT& value, std::string_view member) {
  const VARIANT& target = Target(value);
  if (target.vt == VT_BSTR) return platform::win32::FromBstr(target.bstrVal);
  if (target.vt == (VT_BYREF | VT_BSTR)) {
    return target.pbstrVal ? platform::win32::FromBstr(*target.pbstrVal) : std::string();
  }
  if (target.vt == VT_EMPTY) return {};
  OwnedVariant text = Converted(target, VT_BSTR, member);
  return platform::win32::FromBstr(text.get()->bstrVal);
}

bool BoolOf(const VARIANT& value, std::string_view member) {
  return Converted(Target(value), VT_BOOL, member).get()->boolVal != VARIANT_FALSE;
}

std::int16_t Int16Of(const VARIANT& value, std::string_view member) {
  return Converted(Target(value), VT_I2, member).get()->iVal;
}

std::int32_t Int32Of(const VARIANT& value, std::string_view member) {
  return Converted(Target(value), VT_I4, member).get()->lVal;
}

std::int64_t Int64Of(const VARIANT& value, std::string_view member) {
  return Converted(Target(value), VT_I8, member).get()->llVal;
}

double DoubleOf(const VARIANT& value, std::string_view member) {
  return Converted(Target(value), VT_R8, member).get()->dblVal;
}

ComRef<IDispatch> ObjectOf(const VARIANT& value, std::string_view member) {
  const VARIANT& target = Target(value);
  IUnknown* unknown = nullptr;
  switch (target.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_DISPATCH:
      return ComRef<IDispatch>(target.pdispVal);
    case VT_BYREF | VT_DISPATCH:
      return ComRef<IDispatch>(target.ppdispVal ? *target.ppdispVal : nullptr);
    case VT_UNKNOWN:
      unknown = target.punkVal;
      break;
    case VT_BYREF | VT_UNKNOWN:
      unknown = target.ppunkVal ? *target.ppunkVal : nullptr;
      break;
    default:
      throw host::Error(kErrObjectRequired, host::kCommandSource,
                        "Object required: " + std::string(member));
  }
  ComRef<IDispatch> object;
  if (unknown == nullptr) return object;
  ThrowIfFailed(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.Put())),
                nullptr, member);
  return object;
}

host::Variant HostValueOf(const VARIANT& value, std::string_view member) {
  const VARIANT& target = Target(value);
  switch (target.vt & ~VT_BYREF) {
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_BOOL:
      return BoolOf(target, member);
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_INT:
      return Int32Of(target, member);
    case VT_R4:
    case VT_R8:
      return DoubleOf(target, member);
    default:
      return TextOf(target, member);
  }
}

OwnedVariant VariantOf(const host::Variant& value) {
  return std::visit(
      [](const auto& v) -> OwnedVariant {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return OwnedVariant();
        } else if constexpr (std::is_same_v<T, bool>) {
          return OwnedVariant::Bool(v);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return OwnedVariant::Int32(v);
        } else if constexpr (std::is_same_v<T, double>) {
          return OwnedVariant::Double(v);
        } else {
          return OwnedVariant::Text(v);
        }
      },
      value);
}

VARIANT ByRef(VARIANT& target) {
  VARIANT reference;
  ::VariantInit(&reference);
  reference.vt = static_cast<VARTYPE>(VT_BYREF | target.vt);
  switch (target.vt) {
    case VT_BOOL:
      reference.pboolVal = &target.boolVal;
      break;
    case VT_I2:
      reference.piVal = &target.iVal;
      break;
    case VT_I4:
      reference.plVal = &target.lVal;
      break;
    case VT_R8:
      reference.pdblVal = &target.dblVal;
      break;
    case VT_BSTR:
      reference.pbstrVal = &target.bstrVal;
      break;
    case VT_DISPATCH:
      reference.ppdispVal = &target.pdispVal;
      break;
    case VT_UNKNOWN:
      reference.ppunkVal = &target.punkVal;
      break;
    default:
      reference.vt = VT_BYREF | VT_VARIANT;
      reference.pvarVal = &target;
      break;
  }
  return reference;
}

}  // namespace windows::dispatch
