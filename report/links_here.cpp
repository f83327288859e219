// SPDX-License-Identifier: Apache-2.0
#include "report/links_here.h"

#include "links/targets.h"
#include "report/link_target.h"

namespace report {

namespace {

// An absolute path and an empty folder both give `path` back unchanged. Otherwise one "/" joins
// the two: "/set" and "/set/" with "plan.tsq" both give "/set/plan.tsq".
std::string InFolder(const std::string& folder, const std::string& path) {
  if (IsAbsolutePath(path) || folder.empty()) return path;
  return folder.back() == '/' ? folder + path : folder + "/" + path;
}

}  // namespace

LinkDestination DestinationOf(std::string_view text, const std::string& working_folder,
                              platform::FileProbe& files) {
  const std::string whole = InFolder(working_folder, std::string(text));
  const std::size_t bang = text.find('!');
  if (bang == std::string_view::npos || files.IsFile(whole)) {
    return {files.Identity(whole), std::nullopt};
  }
  // Only the first "!" cuts: "a!b!c" is file "a" and sheet "b!c". A text ending in "!" gives an
  // empty sheet name, not an absent one, so `Opens` still compares sheets.
  return {files.Identity(InFolder(working_folder, std::string(text.substr(0, bang)))),
          std::string(text.substr(bang + 1))};
}

bool Opens(const LinkRow& row, const LinkDestination& destination, platform::FileProbe& files) {
  if (row.row != RowKind::kLink || row.kind == LinkKind::kWeb || row.resolved.empty()) {
    return false;
  }
  if (destination.sheet) {
    if (row.kind != LinkKind::kDrawing || !row.has_entry || row.entry_sheet != *destination.sheet) {
      return false;
    }
  }
  // The file is compared last, so rows ruled out above cost no identity lookup. `destination.file`
  // must already be an identity, as `DestinationOf` makes it.
  return files.Identity(row.resolved) == destination.file;
}

std::vector<LinkRow> LinksTo(const std::vector<LinkRow>& rows, const LinkDestination& destination,
                             platform::FileProbe& files) {
  std::vector<LinkRow> found;
  for (const LinkRow& row : rows) {
    if (Opens(row, destination, files)) found.push_back(row);
  }
  return found;
}

}  // namespace report
