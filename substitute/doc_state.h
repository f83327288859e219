// SPDX-License-Identifier: Apache-2.0
#pragma once
// The state of one open document: its drawing, its window and the host
// objects that stand for its parts.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "substitute/call_monitor.h"
#include "substitute/hit_index.h"
#include "substitute/host_part.h"
#include "substitute/model.h"

namespace substitute::detail {

// One open document: its drawing, its window and the host objects of the
// document as a whole. The host objects of its sheets, graphic objects,
// sets and attributes are kept beside those items in the drawing
// (model::HostSlot), made when first asked for.
struct DocState : std::enable_shared_from_this<DocState> {
  DocState(std::weak_ptr<Core> host_core, CallMonitor& monitor, std::string name);
  // The document's host objects fail every call from now on.
  ~DocState();
  DocState(const DocState&) = delete;
  DocState& operator=(const DocState&) = delete;

  std::weak_ptr<Core> core;
  std::string full_name;           // absolute, normalised
  std::filesystem::path identity;  // canonical: what Open compares
  DocLinkPtr link;                 // shared with the document's host objects
  model::Drawing drawing;
  bool closing = false;
  // Whether the drawing changed since it was opened or last saved.
  bool modified = false;
  // How many changes the drawing had since it was opened, saved or not.
  std::uint64_t changes = 0;
  double zoom = 1.0;
  std::shared_ptr<DocumentImpl> document;
  std::shared_ptr<WindowImpl> window;  // none while opened without a window
  std::shared_ptr<BackgroundSourceImpl> background;

  // The host object of one of the drawing's sheets or graphic objects,
  // made on first use.
  std::shared_ptr<SheetImpl> Sheet(model::SheetModel& sheet);
  std::shared_ptr<GraphicObjectImpl> Object(model::ObjectModel& object);
  model::SheetModel& ActiveSheet();
  // The topmost object of the active sheet at (x, y) on a displayed layer,
  // or none; found through the sheet's hit-test index.
  model::ObjectModel* ObjectAt(double x, double y);
  // The hit-test index of the active sheet as it is now, made when none is.
  HitIndex& ActiveHitIndex();
  // Records a change of the drawing; observers hear of the first change
  // after opening or saving.
  void MarkModified();
};

}  // namespace substitute::detail
