// SPDX-License-Identifier: Apache-2.0
#include "services/resource_file.h"

#include <cstdint>
#include <optional>
#include <string>

#include "targets.h"

namespace fuzz {

namespace {

// The ids the checks compare: small ones and those of the command's texts.
constexpr std::int32_t kIdRanges[][2] = {{0, 40}, {101, 103}, {46000, 46120}};
constexpr std::int32_t kProbeId = 2147483000;

std::string Describe(const std::optional<std::string>& text) {
  return text ? "\"" + *text + "\"" : std::string("nothing");
}

}  // namespace

void ResourceFile(std::string_view input) {
  const std::string text(input);
  auto library = platform::services::ParseResourceFile(text, "/lang");
  Check(library != nullptr, "no library for a text");

  // A line added at the end is read whatever came before it, and changes
  // no other id.
  auto probed = platform::services::ParseResourceFile(
      text + "\n" + std::to_string(kProbeId) + " \\sprobe\\tline\\\\\ncursor 7 /c.cur\n", "/lang");
  Check(probed->String(kProbeId) == std::optional<std::string>(" probe\tline\\"),
        "the line added at the end reads as " + Describe(probed->String(kProbeId)));
  Check(probed->CursorFile(7) == std::optional<std::string>("/c.cur"),
        "the cursor added at the end reads as " + Describe(probed->CursorFile(7)));
  for (const auto& range : kIdRanges) {
    for (std::int32_t id = range[0]; id <= range[1]; ++id) {
      Check(library->String(id) == probed->String(id),
            "a line added at the end changed text " + std::to_string(id) + " from " +
                Describe(library->String(id)) + " to " + Describe(probed->String(id)));
      if (id != 7) {
        Check(library->CursorFile(id) == probed->CursorFile(id),
              "a line added at the end changed cursor " + std::to_string(id));
      }
      // A cursor file lies in the resource file's folder unless absolute.
      if (auto cursor = library->CursorFile(id)) {
        Check(!cursor->empty() && cursor->front() == '/', "a cursor file that is not absolute");
      }
    }
  }
}

}  // namespace fuzz
