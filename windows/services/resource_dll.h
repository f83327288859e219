// SPDX-License-Identifier: Apache-2.0
#pragma once
// Language resource libraries on Windows: resource-only DLLs (a string
// table and cursors), loaded as data files, so none of their code runs.
#include <memory>
#include <string>

#include "platform/resource_library.h"

namespace platform::win32 {

class ResourceDllLoader : public ResourceLoader {
 public:
  // LoadLibraryExW with LOAD_LIBRARY_AS_DATAFILE; none when the file is
  // missing or no module. The library is freed with the last reference.
  std::shared_ptr<ResourceLibrary> Load(const std::string& path) override;
};

}  // namespace platform::win32
