/*
 * Renders numbers, texts and paths as a transcript shows them, with no state kept between calls.
 */
#include "apps/tsqhost/text_format.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace tsqhost {

std::string FormatNumber(double value) {
  if (value == 0.0) return "0";  // also for -0
  char buffer[64];
  // Given no format or precision, to_chars writes the shortest digits that read back as the same
  // double, so 0.1 stays 0.1.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "?";
  return std::string(buffer, end);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string DisplayPath(const std::string& path, const std::string& base) {
  namespace fs = std::filesystem;
  if (path.empty() || base.empty()) return path;
  std::error_code error;
  fs::path full = fs::absolute(fs::path(path), error).lexically_normal();
  if (error) return path;
  fs::path root = fs::absolute(fs::path(base), error).lexically_normal();
  if (error) return path;
  fs::path relative = full.lexically_relative(root);
  // Only paths below the base are shortened: with base /a/b, /a/b/d/x becomes d/x, while /a/c/x
  // would become ../c/x and is returned as the caller wrote it.
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative.generic_string();
}

}  // namespace tsqhost
