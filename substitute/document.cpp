#include <algorithm>
#include <cmath>
#include <limits>

#include "substitute/core.h"
#include "substitute/geometry.h"

namespace substitute::detail {

std::shared_ptr<host::Document> DocumentsImpl::Open(const std::string& path,
                                                    std::optional<bool> show) {
  auto core = Enter("Documents.Open");
  return core->Open(path, show.value_or(true))->document;
}

std::string DocumentImpl::FullName() { return EnterDocument("Document.FullName")->full_name; }

std::shared_ptr<host::Sheet> DocumentImpl::ActiveSheet() {
  auto doc = EnterDocument("Document.ActiveSheet");
  return doc->Sheet(doc->ActiveSheet());
}

std::vector<std::shared_ptr<host::Sheet>> DocumentImpl::Sheets() {
  auto doc = EnterDocument("Document.Sheets");
  std::vector<std::shared_ptr<host::Sheet>> sheets;
  sheets.reserve(doc->drawing.sheets.size());
  for (const auto& sheet : doc->drawing.sheets) sheets.push_back(doc->Sheet(*sheet));
  return sheets;
}

void DocumentImpl::Close(bool save) {
  auto doc = EnterDocument("Document.Close");
  if (auto core = doc->core.lock()) core->Close(doc, save);
}

double WindowImpl::ZoomFactor() { return EnterDocument("Window.ZoomFactor")->zoom; }

void WindowImpl::SetZoomFactor(double factor) {
  auto doc = EnterDocument("Window.SetZoomFactor");
  if (!std::isfinite(factor) || factor <= 0.0) {
    Fail(host::kErrOverflow, "Overflow: the zoom factor must be a finite number above 0");
  }
  doc->zoom = factor;
  if (auto core = doc->core.lock()) {
    core->Notify([&](HostObserver& observer) { observer.ZoomChanged(factor); });
  }
}

void WindowImpl::WindowCommand() {
  auto doc = EnterDocument("Window.WindowCommand");
  doc->zoom = FittedZoom(doc->ActiveSheet());
  if (auto core = doc->core.lock()) {
    core->Notify([&](HostObserver& observer) {
      observer.WindowCommandRun();
      observer.ZoomChanged(doc->zoom);
    });
  }
}

double FittedZoom(const model::SheetModel& sheet) {
  bool any = false;
  Bounds all;
  for (const auto& object : sheet.objects) {
    const model::LayerModel* layer = sheet.layers.Find(object->layer);
    if (layer != nullptr && !layer->displayed) continue;
    const Bounds bounds = Extents(*object);
    if (!any) {
      all = bounds;
      any = true;
      continue;
    }
    all.left = std::min(all.left, bounds.left);
    all.bottom = std::min(all.bottom, bounds.bottom);
    all.right = std::max(all.right, bounds.right);
    all.top = std::max(all.top, bounds.top);
  }
  const double width = all.right - all.left;
  const double height = all.top - all.bottom;
  if (!any || (width <= 0.0 && height <= 0.0)) return 1.0;
  double zoom = std::numeric_limits<double>::infinity();
  if (width > 0.0) zoom = std::min(zoom, kWindowWidth / width);
  if (height > 0.0) zoom = std::min(zoom, kWindowHeight / height);
  return std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
}

}  // namespace substitute::detail
