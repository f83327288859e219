// SPDX-License-Identifier: Apache-2.0
#pragma once
// Rewriting the texts of a drawing's links, whatever the rule: the link
// values of every link set (older layouts too) and the sheet entries' names
// and values together, so that following a drawing link still reaches its
// sheet. Moving a drawing, renaming a sheet and relinking a folder are such
// rules.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/document.h"
#include "report/link_moves.h"
#include "report/link_report.h"
#include "report/relink.h"

namespace report {

// What a text becomes, or nothing when it stays as it is.
using TextRewrite = std::function<std::optional<NewLinkText>(std::string_view text)>;

// The changes `rewrite` makes to `document`'s links, in sheet, object and
// set order. With `apply` they are made through the host's objects (link
// values in place; an object's sheet entries from the first changed one on
// written again in their order), but the document is not saved: that is
// the caller's. A change the rewrite refuses, and two sheet entries of one
// object that would get one name, are listed in `failures` with where they
// are and why; so is a failing host call, which ends the object it concerns.
// Nothing is applied to an object with a refused change.
RelinkResult RewriteLinks(host::Document& document, const TextRewrite& rewrite, bool apply,
                          const ObjectNamer& namer = {});

}  // namespace report
