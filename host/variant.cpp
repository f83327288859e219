// SPDX-License-Identifier: Apache-2.0
#include "host/variant.h"

#include <charconv>
#include <type_traits>
#include <utility>

namespace host {

// Converts a variant to text: a string in an rvalue is moved out, and everything else goes to the
// const overload, which picks the conversion by held type.
std::string ToText(Variant&& value) {
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return ToText(static_cast<const Variant&>(value));
}

std::string ToText(const Variant& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else {
          // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24
          // characters, so the conversion always fits.
          char buffer[32];
          auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
          // to_chars writes no terminator; result.ptr marks the end, so 0.5 yields three
          // characters.
          return std::string(buffer, result.ptr);
        }
      },
      value);
}

}  // namespace host
