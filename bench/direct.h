#pragma once
// The floors: each operation's work done directly on the substitute host's
// model, as plain data, with no host interface, no call counting and no
// failure handling. They follow the command's rules step for step, so the
// difference between an operation and its floor is what the interfaces,
// the host objects and the failure handling cost.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "substitute/model.h"

namespace bench::direct {

namespace model = substitute::model;

// What the user sees of the command, kept by the floors in place of the
// host's prompt line, cursor and tooltip.
struct Feedback {
  const model::ObjectModel* current = nullptr;
  std::string status;
  std::string cursor_file;
  std::int32_t cursor = 0;
  std::string tooltip;
  std::string target;  // the default link's target, which a tick reads too
  double last_x = 0.0;
  double last_y = 0.0;
};

// The prompts a move chooses between (any texts do).
struct Prompts {
  std::string no_link = "Pick an object with links";
  std::string on_link = "Click to follow the link";
  std::string suffix = " (Esc to end)";
};

// A pointer move at (x, y) over `object` (none: empty space): the cursor by
// whether the object's "_Hyperlinks" set holds links, the prompt, the
// current object; the tooltip is hidden when the pointer moved.
void Move(double x, double y, const model::ObjectModel* object, const Prompts& prompts,
          Feedback& feedback);

// A tick of the hover timer: the tooltip shows the link name of the current
// object's default link (the first whose stored name holds "<DEFAULT>").
void Tick(Feedback& feedback);

// The link set of an object as the command fetches it: the existing one,
// one converted from "Hyperlinks" or "Tessaro", or a new empty one.
model::AttributeSetModel& LinkSet(model::ObjectModel& object);

// Marks the linked objects of `sheet` on displayed layers: `marked` gets
// them in sheet order, and `highlighted`, the highlighter's list, receives
// them. Each object is asked what the command asks it: its link set is
// fetched (and made when missing), then looked up again for the presence
// question and for its count, and a linked object's layer is looked up.
void Highlight(model::SheetModel& sheet, std::vector<const model::ObjectModel*>& marked,
               std::vector<const model::ObjectModel*>& highlighted);

// Converts the old link sets of every object of `sheet` that carries
// "Tessaro" or "Hyperlinks".
void ConvertSheet(model::SheetModel& sheet);

// The link name of a target: the host of a web address, the file name of
// a file link, otherwise the target; lower case.
std::string DeriveName(std::string_view target);

// `name` less a trailing number in parentheses.
std::string StripNumberSuffix(const std::string& name);

// The first name, from the proposed one less its number and then numbered
// from 2, that no link of `object` has: a full scan of the set for each
// candidate.
std::string UniqueName(const std::string& proposed, model::ObjectModel& object);

}  // namespace bench::direct
