// SPDX-License-Identifier: Apache-2.0
#pragma once
// Which application the desktop gives a file type to, by the XDG rules:
// the mimeapps.list files and the installed entries' mimeinfo.cache, read
// afresh on every question.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// The folders the desktop's settings come from, most important first.
struct XdgFolders {
  std::vector<std::string> config;    // $XDG_CONFIG_HOME, then each of $XDG_CONFIG_DIRS
  std::vector<std::string> data;      // $XDG_DATA_HOME, then each of $XDG_DATA_DIRS
  std::vector<std::string> desktops;  // $XDG_CURRENT_DESKTOP's names, lower-cased
};

// From the environment, with the defaults of the XDG base folders
// (~/.config, /etc/xdg, ~/.local/share, /usr/local/share:/usr/share);
// relative folders are left out, as the rules say.
XdgFolders XdgFoldersFromEnvironment();

// The file of the desktop entry `id` ("browser.desktop"): the first
// applications folder of `folders.data` holding it, where "kde-app.desktop"
// may also be "kde/app.desktop". Nothing when no folder holds it. A file
// found here decides alone, even when it is hidden: the same id further
// down is not looked at.
std::optional<std::string> FindDesktopEntry(const XdgFolders& folders, const std::string& id);

// The id of the application for files of `type` ("text/html"): the
// [Default Applications] of each mimeapps.list, most important first
// (in each folder the desktops' NAME-mimeapps.list before mimeapps.list;
// the config folders, then each data folder's applications folder); then
// the [Added Associations] of the lists, then each applications folder's
// mimeinfo.cache, neither counting an id that a list's
// [Removed Associations] takes out. The first id that `counts` accepts
// (an installed entry) is the answer; nothing when none is.
std::optional<std::string> ApplicationFor(const XdgFolders& folders, const std::string& type,
                                          const std::function<bool(const std::string&)>& counts);

}  // namespace platform::services
