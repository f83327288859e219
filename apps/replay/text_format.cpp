#include "apps/replay/text_format.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace tsqhost {

namespace {

// `prefix` and the byte in two lower-case hexadecimal digits.
std::string Escaped(const char* prefix, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  return std::string(prefix) + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

}  // namespace

std::string FormatNumber(double value) {
  if (value == 0.0) return "0";  // also for -0
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "?";
  return std::string(buffer, end);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      quoted += Escaped("\\x", byte);
    } else if (byte == 0xC2 && at + 1 < text.size() &&
               static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
      // A C1 control, which some terminals obey as they do ESC.
      quoted += Escaped("\\u00", static_cast<unsigned char>(text[++at]));
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace tsqhost
