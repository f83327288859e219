// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/file_probe.h"

namespace platform::services {

// Asks the file system whether a link's file exists.
class PosixFileProbe : public platform::FileProbe {
 public:
  bool IsFile(const std::string& path) override;
  std::string Identity(const std::string& path) override;
  std::string RelativePath(const std::string& file, const std::string& from) override;
};

}  // namespace platform::services
