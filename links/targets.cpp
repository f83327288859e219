// SPDX-License-Identifier: Apache-2.0
#include "links/targets.h"

#include <utility>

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

DrawingPlace PlaceOfDrawingLink(std::string_view target) {
  std::string rest = PathOfFileLink(target);
  const std::size_t bang = rest.find('!');
  if (bang == std::string::npos) return {std::move(rest), std::nullopt};
  return {rest.substr(0, bang), rest.substr(bang + 1)};
}

std::string CompleteScheme(const std::string& link) {
  if (link.find(kWebScheme) == std::string::npos && link.find(kFileScheme) == std::string::npos) {
    return std::string(kFileScheme) + link;
  }
  return link;
}

}  // namespace links
