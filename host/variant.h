// SPDX-License-Identifier: Apache-2.0
#pragma once
// The value an attribute holds: what an automation variant carries for the
// types the drawing stores (empty, Boolean, 32-bit integer, double, text).
#include <cstdint>
#include <string>
#include <variant>

namespace host {

using Variant = std::variant<std::monostate, bool, std::int32_t, double, std::string>;

// The value as text, the way an automation client converts it: empty gives
// "", Booleans give "True"/"False", numbers their shortest decimal form.
std::string ToText(const Variant& value);
// The same for a value the caller is done with: text is moved out, not
// copied (what an attribute's Value hands over).
std::string ToText(Variant&& value);

}  // namespace host
