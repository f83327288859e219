// SPDX-License-Identifier: Apache-2.0
#pragma once
// Sheets, their layer tables and background sheets (sheet.cpp).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/sheet.h"
#include "substitute/host_part.h"
#include "substitute/members.h"
#include "substitute/model.h"

namespace substitute::detail {

class LayerTableImpl;
class BackgroundKeyImpl;
class BackgroundSheetsImpl;

// A sheet's host object, kept in the sheet's slot.
class SheetImpl : public host::Sheet, DocumentPart, public model::HostSlot::Holder {
 public:
  SheetImpl(DocLink& link, model::SheetModel& sheet, std::size_t index);
  const std::string& Name() override;
  const std::vector<std::shared_ptr<host::GraphicObject>>& GraphicObjects() override;
  void Activate() override;
  std::shared_ptr<host::LayerTable> LayerTable(
      const std::shared_ptr<host::Object>& reserved) override;
  std::shared_ptr<host::BackgroundSource> BackgroundSource() override;
  std::shared_ptr<host::BackgroundKey> BackgroundKey() override;

  void ItemGone() noexcept override;

 private:
  model::SheetModel& EnterSheet(MemberId member) const {
    if (sheet_ == nullptr) [[unlikely]] {
      Removed(member);
    }
    Count(member);
    return *sheet_;
  }
  [[noreturn]] void Removed(MemberId member) const;

  model::SheetModel* sheet_;
  std::size_t index_;
  // The list GraphicObjects gave last time, and the sheet's revision and
  // size then: a walk of a million objects hands it out again instead of
  // visiting each object for its host object.
  std::vector<std::shared_ptr<host::GraphicObject>> listed_;
  std::uint64_t listed_revision_ = 0;
  bool listed_valid_ = false;
  std::shared_ptr<LayerTableImpl> layer_table_;
  std::shared_ptr<BackgroundKeyImpl> key_;
};

// The key of the sheet at a 0-based position, as BackgroundKey gives it.
std::string SheetKey(std::size_t index);

// A sheet's layer table; lives as long as its document does.
class LayerTableImpl : public host::LayerTable, KeptDocumentPart {
 public:
  LayerTableImpl(DocLinkPtr link, model::SheetModel& sheet)
      : KeptDocumentPart(std::move(link)), sheet_(sheet) {}
  void QueryLayer(std::string_view layer, std::int32_t what, host::LayerQueryResult& result,
                  std::int32_t options) override;

 private:
  model::SheetModel& sheet_;
};

class BackgroundKeyImpl : public host::BackgroundKey, KeptDocumentPart {
 public:
  BackgroundKeyImpl(DocLinkPtr link, std::string key)
      : KeptDocumentPart(std::move(link)), key_(std::move(key)) {}
  const std::string& Key() override;

 private:
  std::string key_;
};

class BackgroundSheetsImpl : public host::BackgroundSheets, KeptDocumentPart {
 public:
  using KeptDocumentPart::KeptDocumentPart;
  void GetBackgroundFlag(std::string_view key, bool& flag) override;
};

class BackgroundSourceImpl : public host::BackgroundSource, KeptDocumentPart {
 public:
  explicit BackgroundSourceImpl(DocLinkPtr link);
  std::shared_ptr<host::BackgroundSheets> Sheets() override;

 private:
  std::shared_ptr<BackgroundSheetsImpl> sheets_;
};

}  // namespace substitute::detail
