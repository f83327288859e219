// SPDX-License-Identifier: Apache-2.0
#include "links/names.h"

#include <utility>

#include "links/targets.h"
#include "links/text.h"

namespace links {

namespace {

// Turns stored link names and targets into plain names and values. DeriveName proposes a name from
// a target, and ConvertedName makes it unique through FirstFreeName, which in turn uses
// StripNumberSuffix. The caller's set carries the names used so far from one call to the next.
constexpr std::string_view kWebHostPrefix = "www.";

}  // namespace

std::string StripDefault(std::string_view stored_name) {
  // Without a marker, find gives npos and substr takes the whole name.
  return std::string(stored_name.substr(0, stored_name.find(kDefaultMarker)));
}

std::string StripNumberSuffix(const std::string& name) {
  std::string stripped = name;
  if (name.empty() || name.back() != ')') return stripped;
  bool digit_seen = false;
  // For "a(1)(2)" the cuts give "a(1)", then "a".
  for (std::size_t position = name.size() - 1; position-- > 0;) {
    char c = name[position];
    if (IsAsciiDigit(c)) {
      digit_seen = true;
    } else if (c == '(') {
      if (!digit_seen) return stripped;
      stripped = name.substr(0, position);
    }
  }
  return stripped;
}

std::string DeriveName(std::string_view target) {
  std::string lowered = AsciiLower(target);
  std::string_view rest = lowered;
  if (rest.starts_with(kWebScheme)) {
    rest.remove_prefix(kWebScheme.size());
    if (rest.starts_with(kWebHostPrefix)) rest.remove_prefix(kWebHostPrefix.size());
    rest = rest.substr(0, rest.find('/'));
  } else if (rest.starts_with(kFileScheme)) {
    rest.remove_prefix(kFileScheme.size());
    // Only backslashes separate here: the file name follows the last one.
    std::size_t last = rest.rfind('\\');
    if (last != std::string_view::npos) rest.remove_prefix(last + 1);
  }
  return std::string(rest);
}

std::string SheetEntryValue(std::string_view target, std::string_view sheet) {
  std::string value(target);
  value += '!';
  value += sheet;
  return value;
}

std::string ConvertedName(std::string_view target, std::unordered_set<std::string>& given) {
  std::string name = DeriveName(target);
  if (given.count(name) != 0) {
    std::string numbered;
    // With "plan(2)" given but "plan" not, the number is dropped and "plan" is the result.
    FirstFreeName(
        name, [&](const std::string& taken) { return given.count(taken) != 0; }, numbered);
    name = std::move(numbered);
  }
  given.insert(name);
  return name;
}

}  // namespace links
