// SPDX-License-Identifier: Apache-2.0
#pragma once
// Automation values (VARIANT) as the core's types, and back. Every reader
// looks through a by-reference value (VT_BYREF) to what it points to, and
// converts as an automation client's runtime does; a value that cannot be
// converted throws host::Error (13, type mismatch; 6, overflow).
#include <cstdint>
#include <string>
#include <string_view>

#include "host/variant.h"
#include "windows/services/com_ref.h"
#include "windows/services/owned_variant.h"

namespace windows::dispatch {

using platform::win32::ComRef;
using platform::win32::OwnedVariant;

// Text (UTF-8); numbers and Booleans converted; empty gives "". `member`
// names the call in the error.
std::string TextOf(const VARIANT& value, std::string_view member);
bool BoolOf(const VARIANT& value, std::string_view member);
std::int16_t Int16Of(const VARIANT& value, std::string_view member);
std::int32_t Int32Of(const VARIANT& value, std::string_view member);
std::int64_t Int64Of(const VARIANT& value, std::string_view member);
double DoubleOf(const VARIANT& value, std::string_view member);

// Whether the value is empty or null (also through a reference).
bool IsEmptyOrNull(const VARIANT& value);

// The object a value holds: null for empty, null or a null object;
// VT_UNKNOWN is asked for IDispatch. Anything else throws 424 (object
// required).
ComRef<IDispatch> ObjectOf(const VARIANT& value, std::string_view member);

// An attribute's value: empty and null give the empty value, VT_BOOL a
// Boolean, the integer types up to 32 bits an integer, VT_R4/VT_R8 a
// double, VT_BSTR text; any other type is converted to text.
host::Variant HostValueOf(const VARIANT& value, std::string_view member);

// The VARIANT of an attribute value (VT_EMPTY, VT_BOOL, VT_I4, VT_R8,
// VT_BSTR).
OwnedVariant VariantOf(const host::Variant& value);

// A VARIANT that refers to `target` (VT_BYREF | the target's type), for an
// argument the callee may write; `target` must outlive the call.
VARIANT ByRef(VARIANT& target);

}  // namespace windows::dispatch
