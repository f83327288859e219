#pragma once
// The state of one open document: its drawing, its window and the host
// objects that stand for its parts.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "substitute/host_part.h"
#include "substitute/model.h"

namespace substitute::detail {

// One open document: its drawing, its window and the host objects that
// stand for its parts (made on first use and kept, so the same part is the
// same object each time).
struct DocState : std::enable_shared_from_this<DocState> {
  std::weak_ptr<Core> core;
  std::string full_name;           // absolute, normalised
  DocName name;                    // full_name, for the host objects
  std::filesystem::path identity;  // canonical: what Open compares
  model::Drawing drawing;
  bool closing = false;
  // Whether the drawing changed since it was opened or last saved.
  bool modified = false;
  double zoom = 1.0;
  std::shared_ptr<DocumentImpl> document;
  std::shared_ptr<WindowImpl> window;  // none while opened without a window
  std::shared_ptr<BackgroundSourceImpl> background;

  // The host objects of sets and attributes are kept by the host objects
  // of their object and set (AttributeSetsImpl::Wrap, AttributeSetImpl::Wrap).
  std::shared_ptr<SheetImpl> Sheet(model::SheetModel& sheet);
  std::shared_ptr<GraphicObjectImpl> Object(model::ObjectModel& object);
  // The sheet on which `object` lies, or none.
  model::SheetModel* SheetOf(const model::ObjectModel& object) const;
  model::SheetModel& ActiveSheet();
  // Records a change of the drawing; observers hear of the first change
  // after opening or saving.
  void MarkModified();

 private:
  std::unordered_map<const model::SheetModel*, std::shared_ptr<SheetImpl>> sheets_;
  std::unordered_map<const model::ObjectModel*, std::shared_ptr<GraphicObjectImpl>> objects_;
};

}  // namespace substitute::detail
