// SPDX-License-Identifier: Apache-2.0
#pragma once
// Moving the targets of a drawing's links from one folder (or address) to
// another: a prefix of the link values, and of the sheet entries' names
// and values together, is replaced, so that following a drawing link still
// reaches the same sheet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/document.h"
#include "report/link_report.h"

namespace report {

struct RelinkRule {
  std::string from;  // the prefix replaced; never empty
  std::string to;    // what replaces it
  // A drive letter at the start of `from` ("C:") matches in either case.
  bool any_drive_case = false;
};

// `text` with the rule's prefix replaced, or nothing when it does not
// match. The prefix matches at the start of the text, or after a leading
// "file://"; and it must end where a path part ends (at a "/" or "\", at
// the end of the text, or with a separator of its own), so "/a/b" does not
// move "/a/bc".
std::optional<std::string> Relinked(std::string_view text, const RelinkRule& rule);

// One attribute a relink changes.
struct RelinkChange {
  std::string drawing;  // the document's full name
  std::string sheet;
  std::string object;
  std::string set;  // "_Hyperlinks", an older layout's set, or "_TSQTarget"
  std::string name_before, name_after;  // differ only for sheet entries
  std::string value_before, value_after;
};

struct RelinkResult {
  // Every change the rule makes to the drawing; written only when `saved`.
  std::vector<RelinkChange> changes;
  // Why parts of the drawing were not relinked, why a change is refused,
  // or why the drawing was not saved; each names its place.
  std::vector<std::string> failures;
  bool saved = false;
};

// The changes `rule` makes to `document`'s links (a text it matches but
// leaves as it was is none), made through the one rewrite of links and
// sheet entries (report/link_rewrite.h). Every change is found first,
// without changing anything, and refused where writing it would break a
// link: two sheet entries of one object that would end with one name, or a
// "!" brought into a drawing link's path (following reads the text after
// the first "!" as the sheet). With `write` False that is all (the dry run,
// which so meets every refusal writing would). With `write` True, and when
// there are changes and nothing refused or failed, they are made through
// the host's objects (link values in place; an object's sheet entries from
// the first changed one on are written again in their order) and the
// document is saved. A failing host call ends the object it concerns, is
// listed in `failures`, and the rest goes on; after any failure the
// document is not saved.
RelinkResult Relink(host::Document& document, const RelinkRule& rule, bool write,
                    const ObjectNamer& namer = {});

}  // namespace report
