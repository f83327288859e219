// SPDX-License-Identifier: Apache-2.0
#pragma once
// Rewriting the texts of a drawing's links, whatever the rule: the link
// values of every link set (older layouts too) and the sheet entries' names
// and values together, so that following a drawing link still reaches its
// sheet. Moving a drawing, renaming a sheet and relinking a folder are such
// rules.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/attribute.h"
#include "host/document.h"
#include "report/link_moves.h"
#include "report/link_report.h"
#include "report/relink.h"

namespace report {

// What a text becomes, or nothing when it stays as it is.
using TextRewrite = std::function<std::optional<NewLinkText>(std::string_view text)>;

// One attribute of an object's links or sheet entries, as it is and as the
// rewrite makes it.
struct RewrittenAttribute {
  std::string set;
  std::string name, value, new_name, new_value;
  std::int32_t type = host::kTextAttributeType;
  // Why the rewrite refuses the new name or value; "" where it does not.
  std::string name_refused, value_refused;

  bool Changes() const { return new_name != name || new_value != value; }
};

// What the rewrite makes of one object: every link value, in its sets'
// order, and every sheet entry, in order, whether it changes or not.
struct ObjectRewrite {
  std::vector<RewrittenAttribute> links;
  std::vector<RewrittenAttribute> entries;
};

// Why an object's changes may not be written, each reason as it reads after
// the object's place ("the link \"plan\": ..."); none when they may.
using RewriteRefusals = std::function<std::vector<std::string>(const ObjectRewrite& object)>;

// The refusals of a move or a rename: each text the rewrite refuses, and
// each sheet entry that would take a name another of the object's entries
// takes.
std::vector<std::string> RefusedTextsAndNames(const ObjectRewrite& object);

// The changes `rewrite` makes to `document`'s links, in sheet, object and
// set order. With `apply` they are made through the host's objects (link
// values in place; an object's sheet entries from the first changed one on
// written again in their order), but the document is not saved: that is
// the caller's. What `refusals` says of an object is listed in `failures`
// with the object's place; so is a failing host call, which ends the object
// it concerns. Nothing is applied to an object with a refusal.
RelinkResult RewriteLinks(host::Document& document, const TextRewrite& rewrite, bool apply,
                          const ObjectNamer& namer = {},
                          const RewriteRefusals& refusals = RefusedTextsAndNames);

}  // namespace report
