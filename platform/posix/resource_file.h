#pragma once
// Language resource files on POSIX: UTF-8 text beside the command's
// library, read as data only. Each line is `ID TEXT` (a decimal id, blanks,
// the text with \n, \t and \\ escapes) or `cursor ID FILE` (an image file
// relative to the resource file's folder); `#` starts a comment line. Lines
// that do not parse are skipped, so a damaged file still yields what it can.
#include <memory>
#include <string>

#include "platform/resource_library.h"

namespace platform::posix {

class ResourceFileLoader : public ResourceLoader {
 public:
  std::shared_ptr<ResourceLibrary> Load(const std::string& path) override;
};

// Parses the text of a resource file; `folder` anchors cursor files.
std::shared_ptr<ResourceLibrary> ParseResourceFile(const std::string& text,
                                                   const std::string& folder);

}  // namespace platform::posix
