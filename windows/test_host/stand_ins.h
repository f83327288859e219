// SPDX-License-Identifier: Apache-2.0
#pragma once
// Stand-ins for the host's three controls and the maker's four components:
// automation objects over the substitute host's controls and components,
// with the members and ids of the binding table. The controls raise their
// events through a connection point each. They are plain automation
// objects, not ActiveX controls: a container finds no IOleObject to site.
#include <functional>
#include <memory>

#include "host/command_control.h"
#include "host/components.h"
#include "host/mouse_control.h"
#include "host/popup_menu_control.h"
#include "windows/test_host/connection_points.h"
#include "windows/test_host/served_model.h"

namespace windows::test_host {

// The outgoing interfaces of the command and mouse controls.
extern const IID kCommandEventsId;
extern const IID kMouseEventsId;

// When the command control raises Terminate after `done` is set to True.
enum class TerminateTiming {
  kQueued,       // once the handler that set it has returned (the host's queue)
  kInsideSetter  // before the setter returns to the command
};

// What the stand-ins need of the program around them.
struct StandInContext {
  // Runs the host's queue (for Terminate raised inside the setter).
  std::function<void()> run_pending;
  TerminateTiming terminate = TerminateTiming::kQueued;
};

class ServedCommandApplication final
    : public ServedOver<host::CommandApplication,
                        windows::dispatch::command_application::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

// The host's command object: opaque, served so that the command can hand
// it to the command control.
class ServedCommand final : public ServedObject {
 public:
  ServedCommand(ObjectTable& table, std::shared_ptr<host::Command> model)
      : ServedObject(table, std::move(model), {}) {}

 protected:
  void Call(std::int32_t, const InvokeArgs&, VARIANT*) override { NotOffered(); }
};

class ServedCommandControl final
    : public ServedEventSource<host::CommandControl, windows::dispatch::command_control::kMembers> {
 public:
  ServedCommandControl(ObjectTable& table, std::shared_ptr<host::CommandControl> model,
                       const StandInContext& context);

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;

 private:
  const StandInContext& context_;
};

class ServedMouseControl final
    : public ServedEventSource<host::MouseControl, windows::dispatch::mouse_control::kMembers> {
 public:
  ServedMouseControl(ObjectTable& table, std::shared_ptr<host::MouseControl> model);

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedPopupMenuControl final
    : public ServedOver<host::PopupMenuControl, windows::dispatch::popup_menu_control::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedErrorReporter final
    : public ServedOver<host::ErrorReporter, windows::dispatch::error_reporter::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedResourceLocator final
    : public ServedOver<host::ResourceLocator, windows::dispatch::resource_locator::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

// Highlight takes the command's own collection of served graphic objects.
class ServedHighlighter final
    : public ServedOver<host::Highlighter, windows::dispatch::highlighter::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

class ServedApplicationAccessor final
    : public ServedOver<host::ApplicationAccessor,
                        windows::dispatch::application_accessor::kMembers> {
 public:
  using ServedOver::ServedOver;

 protected:
  void Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) override;
};

}  // namespace windows::test_host
