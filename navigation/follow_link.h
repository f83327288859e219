// SPDX-License-Identifier: Apache-2.0
#pragma once
// Following a link: a drawing link opens a sheet of a drawing, a symbol
// link opens a symbol file (both end the command), and every other target
// goes to the program the desktop registers for web pages.
//
// A drawing link is "file://" and the path of a drawing; the sheet it opens
// is kept in the object's sheet entries (links/names.h): an attribute
// named by the target whose value is target + "!" + sheet name.
#include <string>

namespace module {
class Library;
}

namespace navigation {

// Follows `target`, a link of the session's CurrentObject:
// - drawing link (the lower-cased target holds ".tsq", not at its start):
//   the value of CurrentObject's first sheet entry named exactly by the
//   target replaces it; the first 7 characters are dropped; the rest is
//   split at its first "!" into path and sheet name (no "!": nothing more
//   happens); the session's document when the path is its full name,
//   otherwise the document Documents.Open gives for the path; the first of
//   its sheets named exactly so is activated; the command ends;
// - symbol link (the target, in its own case, holds ".sym", not at its
//   start): the path after the first 7 characters is opened unless it is
//   the session's document; the command ends;
// - web link (anything else): the program registered for ".htm" (the
//   platform's file associations) is started with the target as its one
//   argument, never through a shell, or with no argument for an empty
//   target; a target that begins with "-" is refused, since the program
//   would take it for an option. The command goes on.
// A target holding a control character (links::FirstControlCharacter) is
// refused whatever its kind. Failures and refusals are reported under
// "MHyperlinks:FollowLink()"; what was done before stays done and the
// command goes on.
void FollowLink(module::Library& library, std::string target);

// True when `path` is exactly (case-sensitively) the full name of the
// session's document. A failure is reported under
// "MHyperlinks:IsCurrentFile()" and gives False.
bool IsCurrentFile(module::Library& library, const std::string& path);

}  // namespace navigation
