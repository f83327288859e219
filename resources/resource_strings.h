// SPDX-License-Identifier: Apache-2.0
#pragma once
// The language resource library: finding and loading it for a session, and
// reading its texts by id.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/resource_library.h"

namespace module {
class Library;
}

namespace resources {

// The prefix of the language resource library's file name.
inline constexpr const char* kResourcePrefix = "tsqHyperLinks_";
// Texts are cut to this many bytes, never inside a character.
inline constexpr std::size_t kMaxTextLength = 499;

// Finds the language resource library with the maker's locator (base path:
// the command library's folder) and loads it as data into the module state.
// Returns the file name the locator gave. A file that cannot be loaded is
// reported and leaves no library; a locator that fails throws to the caller.
std::string LoadResourceLibrary(module::Library& library);

// Reads the session's texts (the prompts, the removal box's and the file
// dialog's words) from the module state's resource library into the
// module state; with no library each becomes the empty text.
void LoadSessionTexts(module::Library& library);

// The text `id` of a loaded library, cut at 499 bytes; the empty text for
// a missing id or library.
std::string GetResourceString(module::Library& library,
                              const std::shared_ptr<platform::ResourceLibrary>& source,
                              std::int32_t id);

}  // namespace resources
