// SPDX-License-Identifier: Apache-2.0
#pragma once
// Which links of a drawing set open a given file, or a given sheet of a
// drawing: the other direction of a link, for "what links here" and for
// keeping links whole when a drawing or a sheet moves.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_probe.h"
#include "report/link_report.h"

namespace report {

// What links are looked for: a file (any file, a drawing among them), and
// for a drawing perhaps one of its sheets.
struct LinkDestination {
  std::string file;                  // the file's identity (FileProbe::Identity)
  std::optional<std::string> sheet;  // only links that open this sheet
};

// The destination a user names: a path, or a drawing's path, "!" and a
// sheet name ("plan.tsq!First floor"). A text that names an existing file
// as a whole is that file, even with a "!" in it; otherwise it is cut at
// its first "!", as a drawing link is. A relative path is taken in
// `working_folder`.
LinkDestination DestinationOf(std::string_view text, const std::string& working_folder,
                              platform::FileProbe& files);

// Whether the link of `row` opens `destination`: a drawing link by the file
// its sheet entry leads to (and, for a sheet destination, by the entry's
// sheet), a symbol or file link by the file it names, each compared by
// identity, so that two spellings of one file are one destination. Web
// links and rows that are no link open nothing.
bool Opens(const LinkRow& row, const LinkDestination& destination, platform::FileProbe& files);

// The rows of `rows` whose links open `destination`, in their order.
std::vector<LinkRow> LinksTo(const std::vector<LinkRow>& rows, const LinkDestination& destination,
                             platform::FileProbe& files);

}  // namespace report
