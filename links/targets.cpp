#include "links/targets.h"

#include "links/text.h"

namespace links {

namespace {

// Only the first occurrence counts, so a target that begins with the
// marker is no link of that kind.
bool HoldsAfterStart(std::string_view text, std::string_view marker) {
  std::size_t position = text.find(marker);
  return position != std::string_view::npos && position > 0;
}

}  // namespace

bool IsDrawingLink(std::string_view target) {
  return HoldsAfterStart(AsciiLower(target), kDrawingExtension);
}

bool IsSymbolLink(std::string_view target) { return HoldsAfterStart(target, kSymbolExtension); }

std::string PathOfFileLink(std::string_view target) {
  return WithoutFirstCharacters(target, kSchemeLength);
}

std::string CompleteScheme(const std::string& link) {
  if (link.find(kWebScheme) == std::string::npos && link.find(kFileScheme) == std::string::npos) {
    return std::string(kFileScheme) + link;
  }
  return link;
}

}  // namespace links
