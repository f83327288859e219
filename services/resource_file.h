// SPDX-License-Identifier: Apache-2.0
#pragma once
// Language resource files on POSIX: UTF-8 text beside the command's
// library, read as data only. Each line is `ID TEXT` (a decimal id, blanks,
// the text to the end of the line; \n, \t and \s are a line break, a tab
// and a blank, for a blank at either end of the text; a backslash before
// any other character keeps that character) or `cursor ID FILE` (an image file
// relative to the resource file's folder, or an absolute path); `#` starts a
// comment line and a byte-order mark at the start is ignored. Lines that do
// not parse are skipped, so a damaged file still yields what it can; an id
// given twice keeps its last text. Full format: docs/language-resources.md.
#include <memory>
#include <string>

#include "platform/resource_library.h"

namespace platform::services {

class ResourceFileLoader : public ResourceLoader {
 public:
  std::shared_ptr<ResourceLibrary> Load(const std::string& path) override;
};

// Parses the text of a resource file; `folder` anchors cursor files.
std::shared_ptr<ResourceLibrary> ParseResourceFile(const std::string& text,
                                                   const std::string& folder);

}  // namespace platform::services
