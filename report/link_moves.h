// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the texts of links become when a drawing moves to another file or
// one of its sheets is renamed, so that every link that opened it opens it
// still: relative links stay relative (worked out anew from the folder of
// the drawing that holds them), absolute ones stay absolute.
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_probe.h"

namespace report {

// A link text after a move or a rename, or why it cannot be written.
struct NewLinkText {
  std::string text;
  std::string refused;  // "" when `text` can be written
};

// A drawing moving from one file to another.
struct DrawingMove {
  std::string from;  // the drawing's identity before the move (FileProbe::Identity)
  std::string to;    // its new file, absolute
};

// The text that `text`, a link value or a sheet entry's name or value of a
// link held by the drawing `holder` (its full name), becomes when `move` is
// made; nothing when it does not change. `holder_after` is where the holder
// lies after the move: the moved drawing's new file for its own links, else
// `holder` itself. A link that opened the moved drawing opens its new file;
// a relative link of the moved drawing itself that opened another file is
// worked out from its new folder. A drawing link whose new path would hold
// "!" is refused: following cuts a drawing link's path at its first "!".
std::optional<NewLinkText> TextAfterMove(std::string_view text, const std::string& holder,
                                         const std::string& holder_after, const DrawingMove& move,
                                         platform::FileProbe& files);

// A sheet of a drawing given a new name.
struct SheetRename {
  std::string drawing;  // the drawing's identity (FileProbe::Identity)
  std::string from, to;
};

// The text that `text` (as above) becomes when `rename` is made: a drawing
// link's text whose path opens the drawing and whose sheet, after its first
// "!", is the old name gets the new one. Nothing when it does not change.
std::optional<NewLinkText> TextAfterSheetRename(std::string_view text, const std::string& holder,
                                                const SheetRename& rename,
                                                platform::FileProbe& files);

}  // namespace report
