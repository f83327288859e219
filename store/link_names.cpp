#include "store/link_names.h"

#include <cstdint>
#include <string_view>

#include "module/failure.h"
#include "module/library.h"
#include "store/link_set.h"

namespace store {

namespace {

constexpr std::string_view kWebPrefix = "http://";
constexpr std::string_view kWebHostPrefix = "www.";
constexpr std::string_view kFilePrefix = "file://";

// Lower-cases ASCII letters only. Texts are UTF-8: bytes of multi-byte
// sequences are never ASCII, so they pass unchanged and the prefixes and
// separators looked for below are found as bytes.
std::string AsciiLower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lowered;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string DeriveNameFromHyperlink(module::Library& library, const std::string& target) {
  std::string name;
  module::ReportFailures(library, "MHyperlinks:DeriveNameFromHyperlink()", [&] {
    std::string lowered = AsciiLower(target);
    std::string_view rest = lowered;
    if (rest.starts_with(kWebPrefix)) {
      rest.remove_prefix(kWebPrefix.size());
      if (rest.starts_with(kWebHostPrefix)) {
        rest.remove_prefix(kWebHostPrefix.size());
      }
      rest = rest.substr(0, rest.find('/'));
    } else if (rest.starts_with(kFilePrefix)) {
      rest.remove_prefix(kFilePrefix.size());
      // Only backslashes separate here: the file name follows the last one.
      std::size_t last = rest.rfind('\\');
      if (last != std::string_view::npos) {
        rest.remove_prefix(last + 1);
      }
    }
    name = std::string(rest);
  });
  return name;
}

std::string StripNumberSuffix(module::Library& library, const std::string& name) {
  std::string stripped = name;
  module::ReportFailures(library, "MHyperlinks:StripDEFAULT()", [&] {
    if (name.empty() || name.back() != ')') {
      return;
    }
    // Leftwards from before the closing parenthesis: once a digit has been
    // met, every "(" further left cuts the name again.
    bool digit_seen = false;
    for (std::size_t position = name.size() - 1; position-- > 0;) {
      char c = name[position];
      if (IsDigit(c)) {
        digit_seen = true;
      } else if (c == '(') {
        if (!digit_seen) {
          return;
        }
        stripped = name.substr(0, position);
      }
    }
  });
  return stripped;
}

std::string GetUniqueName(module::Library& library, const std::string& proposed,
                          const std::shared_ptr<host::GraphicObject>& object) {
  std::string candidate;
  module::ReportFailures(library, "MHyperlinks:GetUniqueName()", [&] {
    FirstFreeName(
        library, proposed,
        [&](const std::string& name) { return !GetHyperlinkByName(library, object, name).empty(); },
        candidate);
  });
  return candidate;
}

}  // namespace store
