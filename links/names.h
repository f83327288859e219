// SPDX-License-Identifier: Apache-2.0
#pragma once
// How links are stored on a graphic object, and the rules of their names.
//
// An object's links are the attributes of its set kLinkSetName: the
// attribute's name is the link name, the default link's followed by
// kDefaultMarker (its "stored name"), its value the link target. A drawing
// link that opens a sheet has an entry in the set kSheetEntrySetName: an
// attribute named by the target, valued target + "!" + sheet name.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace links {

inline constexpr const char* kLinkSetName = "_Hyperlinks";
inline constexpr const char* kDefaultMarker = "<DEFAULT>";
inline constexpr const char* kSheetEntrySetName = "_TSQTarget";
// Older layouts of the link set, converted when they are met.
inline constexpr const char* kOldLinkSetName = "Hyperlinks";
inline constexpr const char* kOlderLinkSetName = "Tessaro";

// Whether a stored name carries the default marker (anywhere in it). Asked
// of every link of an object each time its tooltip is shown: kept inline.
inline bool IsDefaultName(std::string_view stored_name) {
  return stored_name.find(kDefaultMarker) != std::string_view::npos;
}

// The link name of a stored name: the text before its first marker.
std::string StripDefault(std::string_view stored_name);

// `name` without a trailing number in parentheses: "plan(2)" gives "plan".
// Scanning leftwards from before the closing parenthesis, once a digit has
// been met every "(" further left cuts the name again; a "(" met before
// any digit leaves the name as it is.
std::string StripNumberSuffix(const std::string& name);

// The numbering of names made unique: the first of base, base(2),
// base(3), ... for which `taken` is false. `candidate` holds each name as
// it is tried, so a failure of `taken` leaves the one being tried.
template <class Taken>
void FirstFreeNumbered(const std::string& base, Taken&& taken, std::string& candidate) {
  candidate = base;
  for (std::int64_t number = 2; taken(candidate); ++number) {
    candidate = base + "(" + std::to_string(number) + ")";
  }
}

// FirstFreeNumbered from `proposed` less any trailing number.
template <class Taken>
void FirstFreeName(const std::string& proposed, Taken&& taken, std::string& candidate) {
  FirstFreeNumbered(StripNumberSuffix(proposed), std::forward<Taken>(taken), candidate);
}

// The link name a link of an older layout is converted under: its target's
// derived name, numbered as an added link's name is when `given` (the link
// names converted before it on the object) holds it already; it is then
// added to `given`.
std::string ConvertedName(std::string_view target, std::unordered_set<std::string>& given);

// A name for a link to `target`, lower-cased (ASCII letters): the host of
// an "http://" address without "www.", the part of a "file://" link after
// its last backslash, otherwise the whole target.
std::string DeriveName(std::string_view target);

// The value of the sheet entry of a drawing link.
std::string SheetEntryValue(std::string_view target, std::string_view sheet);

}  // namespace links
