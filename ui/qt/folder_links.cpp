// SPDX-License-Identifier: Apache-2.0
#include "ui/qt/folder_links.h"

#include <exception>
#include <filesystem>

#include "report/failure_text.h"
#include "report/opened_drawing.h"
#include "services/drawing_files.h"

namespace desktop {

// Collects the links of a folder's drawings without letting one bad drawing stop the rest.
// FindDrawings supplies the paths, ReadFolderLinks opens them in turn and filters their rows, and
// failures of both the search and the reading end up as texts in one error list.
std::vector<std::string> DrawingsOfFolder(const std::string& folder,
                                          std::vector<std::string>& errors) {
  platform::services::DrawingFiles found = platform::services::FindDrawings({folder});
  errors.insert(errors.end(), found.errors.begin(), found.errors.end());
  return std::move(found.drawings);
}

FolderLinks ReadFolderLinks(host::Application& application, const std::string& folder,
                            const report::ObjectNamer& namer,
                            const std::function<bool(const report::LinkRow&)>& keep) {
  FolderLinks links;
  links.drawings = DrawingsOfFolder(folder, links.errors);
  for (const std::string& drawing : links.drawings) {
    // The try sits inside the loop, so a drawing that throws adds one error and the next is still
    // read.
    try {
      report::OpenedDrawing opened(application, drawing);
      for (report::LinkRow& row : report::ReadLinks(*opened.Document(), namer)) {
        if (!keep || keep(row)) links.rows.push_back(std::move(row));
      }
    } catch (const std::exception& failure) {
      links.errors.push_back(report::FailureText(failure));
    }
  }
  return links;
}

// "/plans/a.vsd" gives "/plans"; a bare file name gives an empty string.
std::string FolderOf(const std::string& full_name) {
  return std::filesystem::path(full_name).parent_path().string();
}

}  // namespace desktop
