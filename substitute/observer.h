// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a front end watches of the substitute host: every effect a user of
// the drafting program would see. All methods have empty defaults.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/application.h"

namespace substitute {

struct Menu;

struct Report {
  std::string source;
  std::string description;
  std::string help_file;
  std::int32_t help_context = 0;
  std::int32_t number = 0;
  std::string label;
  std::int32_t style = 0;
};

class HostObserver {
 public:
  virtual ~HostObserver() = default;
  virtual void StatusTextChanged(const std::string& /*text*/) {}
  virtual void CursorChanged(const std::string& /*resource_file*/, std::int32_t /*cursor_id*/) {}
  virtual void ErrorReported(const Report& /*report*/) {}
  virtual void DocumentOpened(const std::shared_ptr<host::Document>& /*document*/) {}
  virtual void DocumentClosed(const std::string& /*full_name*/) {}
  virtual void DocumentSaved(const std::string& /*full_name*/) {}
  // The drawing changed for the first time since it was opened or saved
  // (`modified` True), or it was saved with changes (False).
  virtual void ModifiedChanged(const std::string& /*full_name*/, bool /*modified*/) {}
  virtual void SheetActivated(const std::string& /*document*/, const std::string& /*sheet*/) {}
  virtual void HighlightChanged(
      const std::vector<std::shared_ptr<host::GraphicObject>>& /*objects*/) {}
  virtual void Refreshed() {}
  virtual void ZoomChanged(double /*factor*/) {}
  virtual void WindowCommandRun() {}
  virtual void MenuShown(const Menu& /*menu*/, std::int32_t /*chosen*/) {}
  virtual void CommandStarted() {}
  virtual void CommandEnded() {}
  // A failure that escaped a command handler into the host.
  virtual void HandlerFailed(const std::string& /*event*/, const std::string& /*what*/) {}
};

}  // namespace substitute
