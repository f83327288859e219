// SPDX-License-Identifier: Apache-2.0
#include "report/relink.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "links/names.h"
#include "links/targets.h"
#include "links/text.h"
#include "report/failure_text.h"
#include "report/link_moves.h"
#include "report/link_rewrite.h"

namespace report {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Whether `text` begins with the rule's prefix, ending at a path boundary.
bool MatchesPrefix(std::string_view text, const RelinkRule& rule) {
  const std::string_view from = rule.from;
  // An empty prefix would fit any text, so it matches nothing. The length test also covers the
  // indexing below.
  if (from.empty() || text.size() < from.size()) return false;
  std::size_t start = 0;
  const bool drive = from.size() >= 2 && from[1] == ':' && links::AsciiLower(from[0]) >= 'a' &&
                     links::AsciiLower(from[0]) <= 'z';
  // Just the drive letter may differ in case; the rest is compared exactly. "C:/old" then matches
  // "c:/old/a.tsq" but not "c:/Old/a.tsq".
  if (rule.any_drive_case && drive) {
    if (links::AsciiLower(text[0]) != links::AsciiLower(from[0])) return false;
    start = 1;
  }
  if (text.substr(start, from.size() - start) != from.substr(start)) return false;
  // The boundary keeps "C:/old" from matching "C:/older/a.tsq", where an "e" follows the prefix. A
  // prefix that ends in a separator brings its own boundary.
  return text.size() == from.size() || IsSeparator(from.back()) || IsSeparator(text[from.size()]);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Following a drawing link cuts its text at the first "!": what comes after
// it is taken for the sheet. A rule that brings a "!" into a drawing link's
// path would make the link open another drawing, or none.
bool BringsSheetMark(std::string_view moved, const RelinkRule& rule) {
  return rule.to.find('!') != std::string::npos && KindOf(moved) == LinkKind::kDrawing;
}

// Why a "!" brought into a drawing link is refused.
const std::string& SheetMarkReason() {
  static const std::string reason =
      ": a \"!\" in a drawing link's path is read as the start of its sheet name, so following "
      "the link would open a different drawing";
  return reason;
}

// What keeps one object's relinked links and entries from being written. A
// link and its sheet entry that would take one new target are refused once.
// Two entries may not end with one name: the set could not hold both.
std::vector<std::string> RelinkRefusals(const ObjectRewrite& object, const RelinkRule& rule) {
  std::vector<std::string> refusals;
  std::set<std::string> refused_targets;
  for (const RewrittenAttribute& link : object.links) {
    if (!link.Changes() || !BringsSheetMark(link.new_value, rule)) continue;
    if (!refused_targets.insert(link.new_value).second) continue;
    refusals.push_back("the drawing link " + Quoted(links::StripDefault(link.name)) +
                       " would become " + Quoted(link.new_value) + SheetMarkReason());
  }
  const auto& entries = object.entries;
  if (std::none_of(entries.begin(), entries.end(), std::mem_fn(&RewrittenAttribute::Changes))) {
    return refusals;
  }
  // The names the set holds once the entries are written again, each with
  // the entry that takes it.
  std::map<std::string, const RewrittenAttribute*> names;
  for (const RewrittenAttribute& entry : entries) {
    auto [holder, free] = names.try_emplace(entry.new_name, &entry);
    if (free) continue;
    refusals.push_back("the sheet entries " + Quoted(holder->second->name) + " and " +
                       Quoted(entry.name) + " would both be named " + Quoted(entry.new_name) +
                       ", and an object's sheet entries need names of their own");
  }
  for (const RewrittenAttribute& entry : entries) {
    if (entry.new_name == entry.name || !BringsSheetMark(entry.new_name, rule)) continue;
    if (!refused_targets.insert(entry.new_name).second) continue;
    refusals.push_back("the sheet entry " + Quoted(entry.name) + " would be renamed " +
                       Quoted(entry.new_name) + SheetMarkReason());
  }
  return refusals;
}

}  // namespace

std::optional<std::string> Relinked(std::string_view text, const RelinkRule& rule) {
  constexpr std::string_view kScheme = links::kFileScheme;
  std::size_t start = 0;
  // The text is tried as it stands first, then without its file scheme. `start` records how much
  // comes before the prefix: 0, or the length of the scheme.
  if (!MatchesPrefix(text, rule)) {
    if (!text.starts_with(kScheme) || !MatchesPrefix(text.substr(kScheme.size()), rule)) {
      return std::nullopt;
    }
    start = kScheme.size();
  }
  std::string moved(text.substr(0, start));
  moved += rule.to;
  moved += text.substr(start + rule.from.size());
  return moved;
}

RelinkResult Relink(host::Document& document, const RelinkRule& rule, bool write,
                    const ObjectNamer& namer) {
  const TextRewrite rewrite = [&rule](std::string_view text) -> std::optional<NewLinkText> {
    std::optional<std::string> moved = Relinked(text, rule);
    if (!moved) return std::nullopt;
    return NewLinkText{std::move(*moved), ""};
  };
  const RewriteRefusals refusals = [&rule](const ObjectRewrite& object) {
    return RelinkRefusals(object, rule);
  };
  // Every change is found, and every reason to refuse one, before any is
  // made: a drawing is changed whole or not at all, and the dry run meets
  // what writing would.
  RelinkResult result = RewriteLinks(document, rewrite, false, namer, refusals);
  if (!write || result.changes.empty() || !result.failures.empty()) return result;
  const RelinkResult made = RewriteLinks(document, rewrite, true, namer, refusals);
  result.failures = made.failures;
  if (result.failures.empty()) {
    try {
      document.Save();
      result.saved = true;
    } catch (const std::exception& failure) {
      result.failures.push_back("the drawing could not be saved: " + FailureText(failure));
    }
  }
  return result;
}

}  // namespace report
