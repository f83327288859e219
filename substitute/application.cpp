// SPDX-License-Identifier: Apache-2.0
#include "substitute/application_objects.h"
#include "substitute/core.h"
#include "substitute/document_objects.h"

namespace substitute::detail {

// Answers calls on the host's application object from one shared core. Each method first calls
// Enter with its own label, and nearly all then read or change the core it returns. Status text
// and refreshes go on to the observers, and event handlers are registered in the core under an id.
bool ApplicationImpl::SuspendedFlag() { return Enter("Application.SuspendedFlag")->suspended; }

void ApplicationImpl::SetSuspendedFlag(bool flag) {
  Enter("Application.SetSuspendedFlag")->suspended = flag;
}

std::int32_t ApplicationImpl::ContextHandle() {
  // The result is not needed for a constant; the call still goes through Enter like the others.
  Enter("Application.ContextHandle");
  return kContextHandle;
}

void ApplicationImpl::SetStatusText(const std::string& text) {
  auto core = Enter("Application.SetStatusText");
  // Stored before the observers are told, so one that reads the core's text already finds the new
  // one.
  core->status_text = text;
  core->Notify([&](HostObserver& observer) { observer.StatusTextChanged(text); });
}

std::shared_ptr<host::Document> ApplicationImpl::ActiveDocument() {
  auto core = Enter("Application.ActiveDocument");
  DocState* active = core->Active();
  // No active document ends in an error, not a null pointer for the caller to test.
  if (active == nullptr) Fail(kErrObjectNotSet, "There is no active document");
  return active->document;
}

std::shared_ptr<host::Window> ApplicationImpl::ActiveWindow() {
  auto core = Enter("Application.ActiveWindow");
  DocState* active = core->Active();
  if (active == nullptr) Fail(kErrObjectNotSet, "There is no active window");
  return active->window;
}

std::shared_ptr<host::Documents> ApplicationImpl::Documents() {
  return Enter("Application.Documents")->documents_object;
}

std::shared_ptr<host::ApplicationEvents> ApplicationImpl::EventObject() {
  return Enter("Application.EventObject")->events;
}

void ApplicationImpl::Refresh() {
  Enter("Application.Refresh")->Notify([](HostObserver& observer) { observer.Refreshed(); });
}

std::string ApplicationImpl::RegistryName() {
  return Enter("Application.RegistryName")->options.registry_name;
}

host::ConnectionPtr ApplicationEventsImpl::Connect(host::ApplicationEventHandler& handler) {
  auto core = Enter("ApplicationEvents.Connect");
  const std::uint64_t id = core->app_handlers.Add(&handler);
  // The connection holds the core weakly: it does not prolong the core's life, and ending it after
  // the core is gone does nothing. The handler is kept by address, so it must live until its id is
  // removed.
  return MakeConnection([weak = core_, id] {
    if (auto alive = weak.lock()) alive->app_handlers.Remove(id);
  });
}

}  // namespace substitute::detail
