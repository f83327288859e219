// SPDX-License-Identifier: Apache-2.0
#include "apps/tsqlinks/drawing_files.h"

#include <filesystem>
#include <system_error>

#include "platform/path_text.h"
#include "services/display_path.h"

namespace tsqlinks {

std::string DisplayPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  // With no working folder to be had, for example because it was removed, the path is shown as
  // given rather than stopping the output.
  if (error) return path;
  return platform::services::DisplayPath(path, platform::Utf8FromPath(here));
}

}  // namespace tsqlinks
