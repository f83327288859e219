// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A language resource library loaded as data: nothing of it runs.
class ResourceLibrary {
 public:
  virtual ~ResourceLibrary() = default;
  // The text of `id`, or nothing when the library lacks it.
  virtual std::optional<std::string> String(std::int32_t id) const = 0;
  // The file of the cursor `id`, or nothing when the library lacks it.
  virtual std::optional<std::string> CursorFile(std::int32_t id) const = 0;
};

class ResourceLoader {
 public:
  virtual ~ResourceLoader() = default;
  // Loads the library at `path` as data; none when it cannot be loaded.
  virtual std::shared_ptr<ResourceLibrary> Load(const std::string& path) = 0;
};

}  // namespace platform
