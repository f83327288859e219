#pragma once
// Sheets, their layer tables and background sheets (sheet.cpp).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/sheet.h"
#include "substitute/doc_state.h"
#include "substitute/host_part.h"
#include "substitute/model.h"

namespace substitute::detail {

class LayerTableImpl;
class BackgroundKeyImpl;
class BackgroundSheetsImpl;

class SheetImpl : public host::Sheet, DocumentPart {
 public:
  SheetImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
            model::SheetModel& sheet, std::size_t index);
  std::string Name() override;
  std::vector<std::shared_ptr<host::GraphicObject>> GraphicObjects() override;
  void Activate() override;
  std::shared_ptr<host::LayerTable> LayerTable(
      const std::shared_ptr<host::Object>& reserved) override;
  std::shared_ptr<host::BackgroundSource> BackgroundSource() override;
  std::shared_ptr<host::BackgroundKey> BackgroundKey() override;

 private:
  model::SheetModel& sheet_;
  std::size_t index_;
  // The host objects GraphicObjects gave last time, beside the models they
  // stand for: a walk of a million objects finds them in order instead of
  // looking each one up.
  std::vector<const model::ObjectModel*> listed_models_;
  std::vector<std::shared_ptr<host::GraphicObject>> listed_;
  std::shared_ptr<LayerTableImpl> layer_table_;
  std::shared_ptr<BackgroundKeyImpl> key_;
};

// The key of the sheet at a 0-based position, as BackgroundKey gives it.
std::string SheetKey(std::size_t index);

class LayerTableImpl : public host::LayerTable, DocumentPart {
 public:
  LayerTableImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                 model::SheetModel& sheet)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)), sheet_(sheet) {}
  void QueryLayer(const std::string& layer, std::int32_t what, host::LayerQueryResult& result,
                  std::int32_t options) override;

 private:
  model::SheetModel& sheet_;
};

class BackgroundKeyImpl : public host::BackgroundKey, DocumentPart {
 public:
  BackgroundKeyImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name,
                    std::string key)
      : DocumentPart(std::move(core), std::move(doc), std::move(doc_name)), key_(std::move(key)) {}
  std::string Key() override;

 private:
  std::string key_;
};

class BackgroundSheetsImpl : public host::BackgroundSheets, DocumentPart {
 public:
  using DocumentPart::DocumentPart;
  void GetBackgroundFlag(const std::string& key, bool& flag) override;
};

class BackgroundSourceImpl : public host::BackgroundSource, DocumentPart {
 public:
  BackgroundSourceImpl(std::weak_ptr<Core> core, std::weak_ptr<DocState> doc, DocName doc_name);
  std::shared_ptr<host::BackgroundSheets> Sheets() override;

 private:
  std::shared_ptr<BackgroundSheetsImpl> sheets_;
};

}  // namespace substitute::detail
