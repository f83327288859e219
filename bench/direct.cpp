/*
 * Answers link questions straight from the model's attribute sets and writes the results into
 * structures the caller owns. Move records the object under the pointer in Feedback, and a later
 * Tick reads it back to fill the tooltip and target, so that object must still exist by then.
 * LinkSet is the shared way to a link set and may change the object, converting or creating the
 * set; Highlight, ConvertSheet and UniqueName go through it. Move and Tick just look, so links in
 * an older layout stay unseen until a conversion has run.
 */
#include "direct.h"

#include <memory>
#include <utility>

#include "host/variant.h"
#include "interaction/show_cursor.h"
#include "links/names.h"

namespace bench::direct {

namespace {

const std::string kLinkSet = links::kLinkSetName;
const std::string kOldLinkSet = links::kOldLinkSetName;
const std::string kOlderLinkSet = links::kOlderLinkSetName;
using interaction::kLinkCursor;
using interaction::kOrdinaryCursor;
using links::kDefaultMarker;
const std::string kResourceFile = "/opt/tsq/tsqHyperLinks_en.txt";

bool HasLinks(const model::ObjectModel& object) {
  const model::AttributeSetModel* set = object.attribute_sets.Find(kLinkSet);
  return set != nullptr && !set->attributes.empty();
}

}  // namespace

void Move(double x, double y, const model::ObjectModel* object, const Prompts& prompts,
          Feedback& feedback) {
  // Compared before the last position is overwritten below; a repeated move at the same point
  // keeps the tooltip.
  if (x != feedback.last_x || y != feedback.last_y) feedback.tooltip.clear();
  feedback.current = object;
  const bool linked = object != nullptr && HasLinks(*object);
  feedback.cursor_file = kResourceFile;
  feedback.cursor = linked ? kLinkCursor : kOrdinaryCursor;
  feedback.status = (linked ? prompts.on_link : prompts.no_link) + prompts.suffix;
  feedback.last_x = x;
  feedback.last_y = y;
}

void Tick(Feedback& feedback) {
  // Cleared first, so each early return leaves no tooltip; the target keeps its earlier value.
  feedback.tooltip.clear();
  if (feedback.current == nullptr) return;
  const model::AttributeSetModel* set = feedback.current->attribute_sets.Find(kLinkSet);
  if (set == nullptr) return;
  for (const auto& attribute : set->attributes.Items()) {
    if (attribute->name.find(kDefaultMarker) != std::string::npos) {
      feedback.tooltip = links::StripDefault(attribute->name);
      feedback.target = host::ToText(attribute->value);
      return;
    }
  }
}

model::AttributeSetModel& LinkSet(model::ObjectModel& object) {
  // The presence question, then the set: two lookups, as the command makes.
  if (object.attribute_sets.Find(kLinkSet) != nullptr) return *object.attribute_sets.Find(kLinkSet);
  // Looked up before the append and read after it, so appending must leave existing sets in place.
  // The older name is tried when the old one is absent, and one set at most is converted.
  model::AttributeSetModel* old = object.attribute_sets.Find(kOldLinkSet);
  if (old == nullptr) old = object.attribute_sets.Find(kOlderLinkSet);
  auto fresh = std::make_unique<model::AttributeSetModel>();
  fresh->name = kLinkSet;
  model::AttributeSetModel& links = *object.attribute_sets.Append(fresh);
  if (old != nullptr) {
    bool first = true;
    for (const auto& old_attribute : old->attributes.Items()) {
      auto attribute = std::make_unique<model::AttributeModel>();
      attribute->name = DeriveName(host::ToText(old_attribute->value));
      // Of three old links, the first gets the marker and the other two stay plain.
      if (first) {
        attribute->name += kDefaultMarker;
        first = false;
      }
      attribute->type = old_attribute->type;
      attribute->value = old_attribute->value;
      links.attributes.Append(attribute);
    }
    // Comes after the loop, which still reads the old attributes.
    object.attribute_sets.Remove(old->name);
  }
  return links;
}

void Highlight(model::SheetModel& sheet, std::vector<const model::ObjectModel*>& marked,
               std::vector<const model::ObjectModel*>& highlighted) {
  highlighted.clear();
  marked.clear();
  for (const auto& object : sheet.objects) {
    // The command's questions, each answered from the model: the link-set
    // fetch, the presence question, the set and its count, the layer.
    LinkSet(*object);
    if (object->attribute_sets.Find(kLinkSet) == nullptr) continue;
    if (object->attribute_sets.Find(kLinkSet)->attributes.empty()) continue;
    const std::string layer_name = object->layer;
    const model::LayerModel* layer = sheet.layers.Find(layer_name);
    // Borrowed pointers, valid while the sheet keeps these objects.
    if (layer != nullptr && layer->displayed) marked.push_back(object.get());
  }
  if (!marked.empty()) highlighted = marked;
}

void ConvertSheet(model::SheetModel& sheet) {
  for (const auto& object : sheet.objects) {
    const bool older = object->attribute_sets.Find(kOlderLinkSet) != nullptr;
    const bool old = object->attribute_sets.Find(kOldLinkSet) != nullptr;
    // Without this test, LinkSet would give link-free objects an empty set.
    if (older || old) LinkSet(*object);
  }
}

std::string DeriveName(std::string_view target) { return links::DeriveName(target); }

std::string StripNumberSuffix(const std::string& name) { return links::StripNumberSuffix(name); }

std::string UniqueName(const std::string& proposed, model::ObjectModel& object) {
  const std::string base = StripNumberSuffix(proposed);
  std::string candidate = base;
  for (std::int64_t number = 2;; ++number) {
    bool taken = false;
    const model::AttributeSetModel& links = LinkSet(object);
    for (const auto& attribute : links.attributes.Items()) {
      if (links::StripDefault(attribute->name) == candidate) {
        // A link with an empty value leaves its name free. With "docs" and "docs(2)" both holding
        // targets, proposing "docs(7)" starts at "docs" and returns "docs(3)".
        taken = !host::ToText(attribute->value).empty();
        break;
      }
    }
    if (!taken) return candidate;
    candidate = base + "(" + std::to_string(number) + ")";
  }
}

}  // namespace bench::direct
