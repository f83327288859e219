// SPDX-License-Identifier: Apache-2.0
#pragma once
// The transcript: every effect of the substitute host that a user would see,
// one line each, in the stable form documented in docs/session-scripts.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/graphic_object.h"
#include "substitute/host.h"
#include "substitute/observer.h"

namespace replay {

// Names a graphic object in the transcript (its id in the drawing).
using ObjectNamer = std::function<std::string(const std::shared_ptr<host::GraphicObject>&)>;

class Transcript : public substitute::HostObserver {
 public:
  // Writes to `out`; paths inside `base_folder` are shown relative to it.
  Transcript(std::ostream& out, std::string base_folder, ObjectNamer namer);

  // A line of the front end's own (a step's echo, an `echo` text).
  void Line(const std::string& line);
  // A remark added to the next menu's choice line (for example that no
  // answer was queued for it).
  void SetNextMenuRemark(std::string remark);
  // The next menu as the screen showed it: printed in place of the menu the
  // command asked for, so the lines show what the user saw.
  void SetNextMenuShown(substitute::Menu shown);
  // Failures that escaped a command handler so far.
  int HandlerFailures() const { return handler_failures_; }
  // What the transcript last showed, for expectations.
  const std::string& Prompt() const { return prompt_; }
  std::optional<std::int32_t> Cursor() const { return cursor_; }
  std::string Path(const std::string& path) const;
  // The tooltip shown with `text` at (x, y), w by h pixels; `activated`
  // when it took the focus. And hidden.
  void TooltipShown(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, bool activated);
  void TooltipHidden();
  // A program the command would have started, with its arguments.
  void ProgramStarted(const std::string& program, const std::vector<std::string>& arguments);

  void StatusTextChanged(const std::string& text) override;
  void CursorChanged(const std::string& resource_file, std::int32_t cursor_id) override;
  void ErrorReported(const substitute::Report& report) override;
  void DocumentOpened(const std::shared_ptr<host::Document>& document) override;
  void DocumentClosed(const std::string& full_name) override;
  void DocumentSaved(const std::string& full_name) override;
  void SheetActivated(const std::string& document, const std::string& sheet) override;
  void HighlightChanged(const std::vector<std::shared_ptr<host::GraphicObject>>& objects) override;
  void Refreshed() override;
  void ZoomChanged(double factor) override;
  void WindowCommandRun() override;
  void MenuShown(const substitute::Menu& menu, std::int32_t chosen) override;
  void CommandStarted() override;
  void CommandEnded() override;
  void HandlerFailed(const std::string& event, const std::string& what) override;

 private:
  std::ostream& out_;
  std::string base_folder_;
  ObjectNamer namer_;
  std::string prompt_;
  std::optional<std::int32_t> cursor_;
  std::string menu_remark_;
  std::optional<substitute::Menu> menu_shown_;
  int handler_failures_ = 0;
};

}  // namespace replay
