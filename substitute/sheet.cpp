#include <charconv>

#include "substitute/core.h"
#include "substitute/graphic_objects.h"
#include "substitute/sheet_objects.h"

namespace substitute::detail {

std::string SheetKey(std::size_t index) { return std::to_string(index + 1); }

SheetImpl::SheetImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                     model::SheetModel& sheet, std::size_t index)
    : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)),
      sheet_(sheet),
      index_(index) {}

std::string SheetImpl::Name() {
  CheckDocument("Sheet.Name");
  return sheet_.name;
}

std::vector<std::shared_ptr<host::GraphicObject>> SheetImpl::GraphicObjects() {
  auto doc = EnterDocument("Sheet.GraphicObjects");
  const auto& objects = sheet_.objects;
  listed_models_.resize(objects.size());
  listed_.resize(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (listed_models_[i] == objects[i].get()) continue;
    listed_models_[i] = objects[i].get();
    listed_[i] = doc->Object(*objects[i]);
  }
  return listed_;
}

void SheetImpl::Activate() {
  auto doc = EnterDocument("Sheet.Activate");
  doc->drawing.active_sheet = index_;
  if (auto core = doc->core.lock()) {
    core->Notify(
        [&](HostObserver& observer) { observer.SheetActivated(doc->full_name, sheet_.name); });
  }
}

std::shared_ptr<host::LayerTable> SheetImpl::LayerTable(
    const std::shared_ptr<host::Object>& /*reserved*/) {
  CheckDocument("Sheet.LayerTable");
  if (!layer_table_)
    layer_table_ = std::make_shared<LayerTableImpl>(core_, doc_, doc_name_, sheet_);
  return layer_table_;
}

std::shared_ptr<host::BackgroundSource> SheetImpl::BackgroundSource() {
  return EnterDocument("Sheet.BackgroundSource")->background;
}

std::shared_ptr<host::BackgroundKey> SheetImpl::BackgroundKey() {
  CheckDocument("Sheet.BackgroundKey");
  if (!key_) key_ = std::make_shared<BackgroundKeyImpl>(core_, doc_, doc_name_, SheetKey(index_));
  return key_;
}

void LayerTableImpl::QueryLayer(const std::string& layer, std::int32_t /*what*/,
                                host::LayerQueryResult& result, std::int32_t /*options*/) {
  CheckDocument("LayerTable.QueryLayer");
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

std::string BackgroundKeyImpl::Key() {
  CheckDocument("BackgroundKey.Key");
  return key_;
}

void BackgroundSheetsImpl::GetBackgroundFlag(const std::string& key, bool& flag) {
  auto doc = EnterDocument("BackgroundSheets.GetBackgroundFlag");
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  if (error != std::errc() || end != key.data() + key.size() || number == 0 ||
      number > doc->drawing.sheets.size()) {
    Fail(host::kErrInvalidCall, "no sheet of " + doc->full_name + " has the key " + Quoted(key));
  }
  flag = doc->drawing.sheets[number - 1]->background;
}

BackgroundSourceImpl::BackgroundSourceImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc,
                                           DocName doc_name)
    : DocumentPart(core, doc, doc_name),
      sheets_(std::make_shared<BackgroundSheetsImpl>(std::move(core), std::move(doc),
                                                     std::move(doc_name))) {}

std::shared_ptr<host::BackgroundSheets> BackgroundSourceImpl::Sheets() {
  CheckDocument("BackgroundSource.Sheets");
  return sheets_;
}

}  // namespace substitute::detail
