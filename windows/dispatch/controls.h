// SPDX-License-Identifier: Apache-2.0
#pragma once
// The host's three controls over IDispatch, each owning its site on the
// command's window: the command control (Command, Application, done;
// Initialize, Activate, Terminate), the mouse control (PrepareMouse,
// SetMouseCursor; MouseMove, MouseClick) and the popup-menu control.
#include <memory>
#include <string>

#include "host/command_control.h"
#include "host/mouse_control.h"
#include "host/popup_menu_control.h"
#include "windows/dispatch/control_site.h"
#include "windows/dispatch/dispatch_adapter.h"

namespace windows::dispatch {

class CommandApplicationObject : public host::CommandApplication, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  std::shared_ptr<host::Application> kelApplication() override;
};

// The site, kept by a control's adapter: destroyed before the adapter lets
// go of the control, so the control is closed first.
class SitedControl {
 public:
  void Keep(std::unique_ptr<ControlSite> site) { site_ = std::move(site); }

 private:
  std::unique_ptr<ControlSite> site_;
};

class CommandControlObject : public host::CommandControl, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void SetCommand(const std::shared_ptr<host::Command>& command) override;
  std::shared_ptr<host::CommandApplication> Application() override;
  void SetDone(bool done) override;
  host::ConnectionPtr Connect(host::CommandControlEvents& events) override;
  SitedControl site;
};

class MouseControlObject : public host::MouseControl, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void PrepareMouse(bool prepare) override;
  void SetMouseCursor(const std::string& resource_file, std::int32_t cursor_id) override;
  host::ConnectionPtr Connect(host::MouseControlEvents& events) override;
  SitedControl site;
};

class PopupMenuControlObject : public host::PopupMenuControl, public DispatchAdapter {
 public:
  using DispatchAdapter::DispatchAdapter;
  void SetResourceFile(const std::string& file) override;
  std::int32_t NewMenu(std::int32_t kind) override;
  void AddItem(std::int32_t flags, std::int32_t item_id, std::int32_t text_id,
               const std::string& caption) override;
  std::int32_t ShowMenu(std::int32_t flags, double x, double y) override;
  std::string ItemText(std::int32_t item_id, std::int32_t reserved) override;
  SitedControl site;
};

}  // namespace windows::dispatch
