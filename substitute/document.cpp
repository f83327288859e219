// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/path_text.h"
#include "substitute/core.h"
#include "substitute/document_objects.h"
#include "substitute/geometry.h"
#include "substitute/kept_list.h"
#include "substitute/sheet_objects.h"

namespace substitute::detail {

// Answers calls on the document collection, documents and windows. Each such method first enters
// through Enter or EnterDocument, then works on the Core or DocState that this gives. Documents
// and windows reach the core through a weak pointer, locked for each use. Zoom is kept in the
// DocState, and the window methods that change it also notify observers.
std::shared_ptr<host::Document> DocumentsImpl::Open(const std::string& path,
                                                    std::optional<bool> show) {
  Core* core = Enter("Documents.Open");
  // A link stored relative to its drawing names a file beside that drawing:
  // the active document is the one whose link is followed.
  const DocState* active = core->Active();
  std::string resolved = path;
  // An empty path goes on unchanged, since joining it would name the active drawing's folder. With
  // /a/plan active, b/part becomes /a/b/part.
  if (active != nullptr && !path.empty() && platform::PathFromUtf8(path).is_relative()) {
    resolved = platform::Utf8FromPath(platform::PathFromUtf8(active->full_name).parent_path() /
                                      platform::PathFromUtf8(path));
  }
  return core->Open(resolved, show.value_or(true))->document;
}

std::vector<std::shared_ptr<host::Document>> DocumentsImpl::Items() {
  Core* core = Enter("Documents.Items");
  std::vector<std::shared_ptr<host::Document>> items;
  items.reserve(core->documents.size());
  for (const auto& state : core->documents) items.push_back(state->document);
  return items;
}

const std::string& DocumentImpl::FullName() { return EnterDocument("Document.FullName").full_name; }

std::shared_ptr<host::Sheet> DocumentImpl::ActiveSheet() {
  DocState& doc = EnterDocument("Document.ActiveSheet");
  return doc.Sheet(doc.ActiveSheet());
}

const std::vector<std::shared_ptr<host::Sheet>>& DocumentImpl::Sheets() {
  DocState& doc = EnterDocument("Document.Sheets");
  return RefreshList<SheetImpl>(listed_, doc.drawing.sheets,
                                [&](model::SheetModel& sheet) { return doc.Sheet(sheet); });
}

void DocumentImpl::Close(bool save) {
  // Closing ends the document's state; it stays until the close is done.
  std::shared_ptr<DocState> doc = EnterDocument("Document.Close").shared_from_this();
  // Once the core is gone, the lock gives null and nothing is closed or saved.
  if (auto core = doc->core.lock()) core->Close(doc, save);
}

void DocumentImpl::Save() {
  DocState& doc = EnterDocument("Document.Save");
  if (auto core = doc.core.lock()) core->Save(doc);
}

double WindowImpl::ZoomFactor() { return EnterDocument("Window.ZoomFactor").zoom; }

void WindowImpl::SetZoomFactor(double factor) {
  DocState& doc = EnterDocument("Window.SetZoomFactor");
  // NaN needs the isfinite test, because its comparison with 0 is false.
  if (!std::isfinite(factor) || factor <= 0.0) {
    Fail(host::kErrOverflow, "Overflow: the zoom factor must be a finite number above 0");
  }
  doc.zoom = factor;
  if (auto core = doc.core.lock()) {
    core->Notify([&](HostObserver& observer) { observer.ZoomChanged(factor); });
  }
}

void WindowImpl::WindowCommand() {
  DocState& doc = EnterDocument("Window.WindowCommand");
  auto core = doc.core.lock();
  doc.zoom =
      core ? FittedZoom(doc.drawing, doc.ActiveSheet(), core->window_width, core->window_height)
           : FittedZoom(doc.drawing, doc.ActiveSheet());
  if (core) {
    // Observers hear of the command before its zoom, even when the zoom came out unchanged.
    core->Notify([&](HostObserver& observer) {
      observer.WindowCommandRun();
      observer.ZoomChanged(doc.zoom);
    });
  }
}

// Takes the smaller ratio so that both dimensions fit: extents 500 wide and 250 high in a 1000 by
// 750 window give 2 and 3, hence 2.
double FittedZoom(const model::Drawing& drawing, const model::SheetModel& sheet,
                  double window_width, double window_height) {
  const std::optional<Bounds> all = ShownExtents(drawing, sheet);
  if (!all) return 1.0;
  const double width = all->right - all->left;
  const double height = all->top - all->bottom;
  if (width <= 0.0 && height <= 0.0) return 1.0;
  // Infinity means no limit yet, so flat extents are fitted by their other side alone: width 200
  // and height 0 give 1000 / 200 = 5.
  double zoom = std::numeric_limits<double>::infinity();
  if (width > 0.0) zoom = std::min(zoom, window_width / width);
  if (height > 0.0) zoom = std::min(zoom, window_height / height);
  // A tiny extent can overflow the ratio to infinity; the zoom is then 1.
  return std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
}

}  // namespace substitute::detail
