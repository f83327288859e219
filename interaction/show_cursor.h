// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <string>

namespace module {
class Library;
}

namespace interaction {

inline constexpr std::int32_t kOrdinaryCursor = 101;
inline constexpr std::int32_t kLinkCursor = 102;

// Sets the pointer to cursor `cursor_id` of the resource library file.
void ShowCursor(module::Library& library, const std::string& resource_file, std::int32_t cursor_id);

}  // namespace interaction
