// SPDX-License-Identifier: Apache-2.0
#include <charconv>

#include "substitute/core.h"
#include "substitute/graphic_objects.h"
#include "substitute/sheet_objects.h"

namespace substitute::detail {

// Answers calls on a sheet, its layer table and its background objects out of the drawing model. A
// method first enters through EnterSheet or EnterDocument under its member's name, then reads or
// changes the model. Once a sheet's item is gone, its pointer is null and its calls end in
// Removed. A sheet's key is its 1-based position as decimal text, which GetBackgroundFlag turns
// back into a position.
std::string SheetKey(std::size_t index) { return std::to_string(index + 1); }

SheetImpl::SheetImpl(DocLink& link, model::SheetModel& sheet, std::size_t index)
    : DocumentPart(link), sheet_(&sheet), index_(index) {}

const std::string& SheetImpl::Name() { return EnterSheet("Sheet.Name").name; }

const std::vector<std::shared_ptr<host::GraphicObject>>& SheetImpl::GraphicObjects() {
  model::SheetModel& sheet = EnterSheet("Sheet.GraphicObjects");
  const auto& objects = sheet.objects;
  // The revision catches a change that keeps the count, such as a reordering; the size catches
  // objects added or removed without raising it. The revision is noted after the loop, so a list
  // cut short by an exception fails this test next time and is built anew.
  if (!listed_valid_ || listed_revision_ != sheet.revision || listed_.size() != objects.size()) {
    // The host objects the sheet lacks are made in one block, in the
    // order of the objects, so that a walk of the list reads memory in
    // order. Room that is not used is never touched.
    ReserveGraphicObjects(*link_, objects.size());
    const DocLinkPtr link = Link();
    listed_.clear();
    listed_.reserve(objects.size());
    for (const auto& object : objects) listed_.push_back(HostObjectOf(link, *object));
    listed_revision_ = sheet.revision;
    listed_valid_ = true;
  }
  return listed_;
}

void SheetImpl::Activate() {
  model::SheetModel& sheet = EnterSheet("Sheet.Activate");
  DocState& doc = Document();
  doc.drawing.active_sheet = index_;
  // The new active sheet is stored before observers hear of it; with the core gone it still stands
  // and nobody is told.
  if (auto core = doc.core.lock()) {
    core->Notify(
        [&](HostObserver& observer) { observer.SheetActivated(doc.full_name, sheet.name); });
  }
}

std::shared_ptr<host::LayerTable> SheetImpl::LayerTable(
    const std::shared_ptr<host::Object>& /*reserved*/) {
  model::SheetModel& sheet = EnterSheet("Sheet.LayerTable");
  if (!layer_table_) layer_table_ = std::make_shared<LayerTableImpl>(Link(), sheet);
  return layer_table_;
}

std::shared_ptr<host::BackgroundSource> SheetImpl::BackgroundSource() {
  EnterSheet("Sheet.BackgroundSource");
  return Document().background;
}

std::shared_ptr<host::BackgroundKey> SheetImpl::BackgroundKey() {
  EnterSheet("Sheet.BackgroundKey");
  if (!key_) key_ = std::make_shared<BackgroundKeyImpl>(Link(), SheetKey(index_));
  return key_;
}

void SheetImpl::ItemGone() noexcept {
  // What it holds of the document goes: the pools it lives in are the
  // document's, which would otherwise never be let go.
  sheet_ = nullptr;
  listed_.clear();
  listed_.shrink_to_fit();
  layer_table_.reset();
  key_.reset();
}

void SheetImpl::Removed(MemberId member) const {
  EnterEnded(member);
  Fail(kErrDisconnected, "the sheet was removed from " + link_->full_name);
}

// Gives a 1-based number, so the layer at index 2 is number 3. An unknown name fails with `result`
// left as it came.
void LayerTableImpl::QueryLayer(std::string_view layer, std::int32_t /*what*/,
                                host::LayerQueryResult& result, std::int32_t /*options*/) {
  EnterDocument("LayerTable.QueryLayer");
  const auto& layers = sheet_.layers.Items();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i]->name != layer) continue;
    result.number = static_cast<std::int32_t>(i + 1);
    result.value = 0.0;
    result.text = layers[i]->name;
    result.displayed = layers[i]->displayed;
    result.flag = false;
    return;
  }
  Fail(host::kErrInvalidCall,
       "the sheet " + Quoted(sheet_.name) + " has no layer " + Quoted(layer));
}

const std::string& BackgroundKeyImpl::Key() {
  EnterDocument("BackgroundKey.Key");
  return key_;
}

void BackgroundSheetsImpl::GetBackgroundFlag(std::string_view key, bool& flag) {
  DocState& doc = EnterDocument("BackgroundSheets.GetBackgroundFlag");
  std::size_t number = 0;
  // Overflow, a sign or a lack of digits gives an error, and the test of `end` refuses trailing
  // text such as "2x". With three sheets "3" reads sheets[2], while "0" and "4" fail.
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  if (error != std::errc() || end != key.data() + key.size() || number == 0 ||
      number > doc.drawing.sheets.size()) {
    Fail(host::kErrInvalidCall, "no sheet of " + doc.full_name + " has the key " + Quoted(key));
  }
  flag = doc.drawing.sheets[number - 1]->background;
}

// The base is initialised before sheets_, so the link is moved from only after the base has taken
// it.
BackgroundSourceImpl::BackgroundSourceImpl(DocLinkPtr link)
    : KeptDocumentPart(link), sheets_(std::make_shared<BackgroundSheetsImpl>(std::move(link))) {}

std::shared_ptr<host::BackgroundSheets> BackgroundSourceImpl::Sheets() {
  EnterDocument("BackgroundSource.Sheets");
  return sheets_;
}

}  // namespace substitute::detail
