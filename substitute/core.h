// SPDX-License-Identifier: Apache-2.0
#pragma once
// The state that Host fronts: observers, the event loop, the open documents,
// what the user sees, and the host-wide objects. Host objects reach it
// through HostPart and DocumentPart, so one that outlives its document or
// the host fails with host::Error instead of touching freed memory.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/application.h"
#include "substitute/call_monitor.h"
#include "substitute/doc_state.h"
#include "substitute/host.h"
#include "substitute/host_part.h"
#include "substitute/model.h"
#include "substitute/observer.h"

namespace substitute::detail {

class Core : public std::enable_shared_from_this<Core> {
 public:
  explicit Core(HostOptions host_options);
  ~Core();
  // Makes the application objects; needs shared_from_this, so not in the
  // constructor.
  void Init();

  HostOptions options;
  CallMonitor monitor;

  // ---- observers
  std::vector<HostObserver*> observers;
  template <class F>
  void Notify(const F& call) {
    const auto snapshot = observers;
    for (HostObserver* observer : snapshot) {
      for (HostObserver* current : observers) {
        if (current == observer) {
          call(*observer);
          break;
        }
      }
    }
  }

  // ---- event loop
  std::deque<std::function<void()>> pending;
  void Post(std::function<void()> work);
  void RunPending();
  // Runs a handler of the command as the event loop does: whatever
  // escapes it is caught and reported to the observers as HandlerFailed.
  void Deliver(std::string_view event, const std::function<void()>& handler);

  // ---- documents
  std::vector<std::shared_ptr<DocState>> documents;  // in opening order
  std::vector<DocState*> activation;                 // with windows, active last
  DocState* Active() const;
  std::shared_ptr<DocState> StateOf(const host::Document* document) const;
  std::shared_ptr<DocState> StateOfWindow(const host::Window* window) const;
  std::shared_ptr<DocState> Open(const std::string& path, bool show);
  // Opens `drawing` as the document `path` (absolute after normalising),
  // shown; throws when a document of that name is open or the drawing has
  // no valid active sheet.
  std::shared_ptr<DocState> Adopt(model::Drawing drawing, const std::string& path);
  // Makes the state of a newly opened document and announces it.
  std::shared_ptr<DocState> Add(model::Drawing drawing, const std::filesystem::path& absolute,
                                const std::filesystem::path& identity, bool show);
  void Show(DocState& state);
  // Raises BeforeDocumentClose, then closes (saving first when a handler
  // or `save` asks for it) unless a handler cancelled.
  bool Close(std::shared_ptr<DocState> state, bool save);
  // Raises BeforeWindowClose, then closes the document without saving.
  bool CloseWindow(std::shared_ptr<DocState> state);
  void Save(DocState& state);
  // Writes the drawing to another file; the document keeps its own.
  void SaveCopy(const DocState& state, const std::string& path);

  // ---- application
  HandlerList<host::ApplicationEventHandler> app_handlers;
  bool suspended = false;
  std::string status_text;
  std::string cursor_file;
  std::int32_t cursor_id = 0;
  std::vector<std::shared_ptr<host::GraphicObject>> highlighted;
  // The application a highlighter was last attached to.
  std::weak_ptr<host::Application> highlighter_application;
  std::vector<Report> reports;
  MenuChooser chooser;
  std::int64_t mouse_stamp = 0;
  // The size of the windows' drawing area in screen units (Host::SetWindowSize).
  double window_width = 1000.0;
  double window_height = 750.0;

  std::shared_ptr<ApplicationImpl> application;
  std::shared_ptr<DocumentsImpl> documents_object;
  std::shared_ptr<ApplicationEventsImpl> events;
  std::unique_ptr<ComponentsImpl> components;
  std::unique_ptr<TimerServiceImpl> timers;
  std::vector<std::weak_ptr<CommandControlImpl>> command_controls;
  std::vector<std::weak_ptr<MouseControlImpl>> mouse_controls;

  std::vector<std::shared_ptr<CommandControlImpl>> LiveCommandControls();
  std::vector<std::shared_ptr<MouseControlImpl>> LiveMouseControls();
  void DeliverMouse(bool click, std::int16_t button, double x, double y,
                    std::shared_ptr<host::GraphicObject> object);
  // The topmost object of the active sheet of the active document at (x, y).
  std::shared_ptr<host::GraphicObject> HitTest(double x, double y);
};

// Every call of a host-wide object passes here, so it stays inline.
inline Core* HostPart::Enter(MemberId member) const {
  if (core_.expired()) [[unlikely]] {
    HostGone();
  }
  alive_core_->monitor.EnterMember(member);
  return alive_core_;
}

}  // namespace substitute::detail
