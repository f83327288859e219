// SPDX-License-Identifier: Apache-2.0
#pragma once
// The floors of the command's walks over a plain drawing: each asks the
// plain data what the command asks the drafting program, in the same
// order, and changes it as the command does, with no interface between.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "floors/plain_drawing.h"
#include "floors/plain_reader.h"

namespace floors {

// What the user sees of the command: the prompt, the cursor, the tooltip.
struct Feedback {
  const Object* current = nullptr;
  std::string prompt;
  std::int32_t cursor = 0;
  std::string tooltip;
  std::string target;  // the default link's target, which a tick reads too
  double last_x = 0.0;
  double last_y = 0.0;
};

inline constexpr std::int32_t kLinkCursor = 102;
inline constexpr std::int32_t kPlainCursor = 101;

// The link set of an object as the command fetches it: the existing one,
// one converted from the old sets, or a new empty one.
std::int32_t LinkSet(Drawing& drawing, Object& object);

// Marks the linked objects of `sheet` on displayed layers: `marked` gets
// their positions in the drawing's object array, in sheet order. Each
// object's link set is fetched (made when missing), asked whether it is
// there and for its count; a linked object's layer is looked up.
void Highlight(Drawing& drawing, const Sheet& sheet, std::vector<std::uint32_t>& marked);

// The session start's walk: each object of `sheet` asked for the two old
// sets, and the objects that carry one converted.
void StartWalk(Drawing& drawing, const Sheet& sheet);

// The pointer over `object` (none: empty space) at (x, y): the cursor by
// whether it has links, the prompt, the object kept; the tooltip hidden
// when the pointer moved.
void Move(const Drawing& drawing, double x, double y, const Object* object, Feedback& feedback);

// A tick of the hover timer: the tooltip shows the name of the current
// object's default link (the first whose stored name holds the marker).
void Tick(const Drawing& drawing, Feedback& feedback);

// A link's name from its target: the host of a web address without "www.",
// the part of a file link after its last backslash, otherwise the target;
// ASCII letters lower-cased.
std::string NameOfTarget(std::string_view target);

// `name` less a trailing number in parentheses ("plan(3)" gives "plan").
std::string WithoutNumber(const std::string& name);

// The first name, from `proposed` less its number and then numbered from
// 2, that no link of `object` with a target has: a full scan of its link
// set for each candidate.
std::string UniqueName(Drawing& drawing, Object& object, const std::string& proposed);

// Following the link `target` of `object`: a drawing link's sheet entry
// (in the set "_TSQTarget", named by the target) gives the file and the
// sheet after its first "!"; a file link's path is the target less its
// scheme. A target that is `own` (the session's drawing) opens nothing;
// any other is read into `opened`, and the named sheet made active. True
// when the target was opened and its sheet (if it names one) found.
bool Follow(const Drawing& drawing, const Object& object, std::string_view target,
            const std::string& own, Drawing& opened);

}  // namespace floors
