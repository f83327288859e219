// SPDX-License-Identifier: Apache-2.0
#include "floors/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace floors {

// The shortest digits that read back to `value`, laid out with a decimal
// point for exponents from -4 up to 15 ("2.0", "0.25", "0.0001") and as
// d.ddde+XX beyond ("1e+23", "1.5e-07").
char* NumberText(double value, char* out) {
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
  }
  if (value == 0.0) return std::strcpy(out, "0.0") + 3;
  char scientific[40];
  const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                  std::chars_format::scientific)
                        .ptr;
  // "d.ddde±x": the digits without the point, and the exponent.
  char digits[24];
  int count = 0;
  const char* at = scientific;
  for (; at < end && *at != 'e'; ++at) {
    if (*at != '.') digits[count++] = *at;
  }
  int exponent = 0;
  std::from_chars(at + 1 + (at[1] == '+'), end, exponent);
  const int point = exponent + 1;  // digits before the decimal point
  if (count <= point && point <= 15) {
    out = std::copy(digits, digits + count, out);
    out = std::fill_n(out, point - count, '0');
    *out++ = '.';
    *out++ = '0';
    return out;
  }
  if (0 < point && point <= 15) {
    out = std::copy(digits, digits + point, out);
    *out++ = '.';
    return std::copy(digits + point, digits + count, out);
  }
  if (-4 < point && point <= 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -point, '0');
    return std::copy(digits, digits + count, out);
  }
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    out = std::copy(digits + 1, digits + count, out);
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 8, magnitude).ptr;
}

bool IsNumberText(std::string_view text, double value) {
  // The common case without formatting: a whole number of up to 15 digits
  // and ".0", which is its own shortest form unless it has leading zeros.
  std::size_t digits =
      text.size() >= 2 && text.substr(text.size() - 2) == ".0" ? text.size() - 2 : 0;
  std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
  bool whole = digits > from && digits - from <= 15 && (digits - from == 1 || text[from] != '0');
  for (std::size_t i = from; whole && i < digits; ++i) whole = text[i] >= '0' && text[i] <= '9';
  if (whole) return true;
  char formatted[kNumberTextSize];
  return std::string_view(formatted, NumberText(value, formatted) - formatted) == text;
}

}  // namespace floors
