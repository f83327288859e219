// SPDX-License-Identifier: Apache-2.0
#pragma once
// The documents collection, documents and their windows (document.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/application.h"
#include "substitute/doc_state.h"
#include "substitute/host_part.h"
#include "substitute/model.h"

namespace substitute::detail {

class DocumentsImpl : public host::Documents, HostPart {
 public:
  explicit DocumentsImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  std::shared_ptr<host::Document> Open(const std::string& path, std::optional<bool> show) override;
  std::vector<std::shared_ptr<host::Document>> Items() override;
};

class DocumentImpl : public host::Document, KeptDocumentPart {
 public:
  using KeptDocumentPart::KeptDocumentPart;
  const std::string& FullName() override;
  std::shared_ptr<host::Sheet> ActiveSheet() override;
  const std::vector<std::shared_ptr<host::Sheet>>& Sheets() override;
  void Close(bool save) override;
  void Save() override;

 private:
  // What Sheets gave last time: handed out again while it still lists the
  // document's sheets, one by one.
  std::vector<std::shared_ptr<host::Sheet>> listed_;
};

// The size of a window's drawing area in screen units; at zoom 1 one
// drawing unit is one screen unit.
inline constexpr double kWindowWidth = 1000.0;
inline constexpr double kWindowHeight = 750.0;

class WindowImpl : public host::Window, KeptDocumentPart {
 public:
  using KeptDocumentPart::KeptDocumentPart;
  double ZoomFactor() override;
  void SetZoomFactor(double factor) override;
  void WindowCommand() override;
};

// The zoom at which what the window shows of `sheet` (ShownExtents) fills
// a window of `width` x `height` screen units.
double FittedZoom(const model::Drawing& drawing, const model::SheetModel& sheet,
                  double width = kWindowWidth, double height = kWindowHeight);

}  // namespace substitute::detail
