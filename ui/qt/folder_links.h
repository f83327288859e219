// SPDX-License-Identifier: Apache-2.0
#pragma once
// The links of the drawings in a drawing's folder and its sub-folders, as
// the Links here view and the link map read them: drawings open in the
// viewer as they are in memory, the others from their files, opened
// without a window and closed again.
#include <functional>
#include <string>
#include <vector>

#include "host/application.h"
#include "report/link_report.h"

namespace desktop {

struct FolderLinks {
  std::vector<std::string> drawings;  // the drawings looked through, by path
  std::vector<report::LinkRow> rows;  // the rows kept, in drawing order
  std::vector<std::string> errors;    // what could not be read, with why
};

// The drawings of `folder` (absolute), searched with their sub-folders.
std::vector<std::string> DrawingsOfFolder(const std::string& folder,
                                          std::vector<std::string>& errors);

// Reads the links of every drawing of `folder`, keeping the rows `keep`
// takes (every row without it).
FolderLinks ReadFolderLinks(host::Application& application, const std::string& folder,
                            const report::ObjectNamer& namer,
                            const std::function<bool(const report::LinkRow&)>& keep = {});

// The folder of the drawing `full_name`.
std::string FolderOf(const std::string& full_name);

}  // namespace desktop
