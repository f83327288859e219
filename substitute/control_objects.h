// SPDX-License-Identifier: Apache-2.0
#pragma once
// The host's command, mouse and popup-menu controls (controls.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/command_control.h"
#include "host/mouse_control.h"
#include "host/popup_menu_control.h"
#include "platform/resource_library.h"
#include "substitute/host.h"
#include "substitute/host_part.h"

namespace substitute::detail {

class CommandObject : public host::Command {};

class CommandApplicationImpl : public host::CommandApplication, HostPart {
 public:
  explicit CommandApplicationImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  std::shared_ptr<host::Application> kelApplication() override;
};

// Must be owned by a shared_ptr: queued events and connections hold weak references taken from it,
// and raising an event takes a strong one.
class CommandControlImpl : public host::CommandControl,
                           HostPart,
                           public std::enable_shared_from_this<CommandControlImpl> {
 public:
  explicit CommandControlImpl(std::weak_ptr<Core> core);
  void SetCommand(const std::shared_ptr<host::Command>& command) override;
  std::shared_ptr<host::CommandApplication> Application() override;
  void SetDone(bool done) override;
  host::ConnectionPtr Connect(host::CommandControlEvents& events) override;

  // Queues Terminate as SetDone(true) does, without counting a call: the
  // host itself asks the command to end (Host::CancelCommand).
  void RequestEnd(Core& core);

  // Whether a command is attached and its Terminate has not been raised.
  bool Running() const { return command_ != nullptr && !terminated_; }
  void RaiseActivate(Core& core);

 private:
  void Raise(Core& core, std::string_view event, void (host::CommandControlEvents::*member)());
  std::shared_ptr<host::Command> command_;
  // Raised by each SetCommand. An event queued under 1 is dropped if a second command has made
  // this 2 by the time it runs.
  std::uint64_t attachment_ = 0;  // which attached command a queued event is for
  // Stays set until the next SetCommand, so repeated requests to end queue a single Terminate.
  bool terminate_queued_ = false;
  bool terminated_ = false;
  std::shared_ptr<CommandApplicationImpl> application_;
  HandlerList<host::CommandControlEvents> handlers_;
};

class MouseControlImpl : public host::MouseControl,
                         HostPart,
                         public std::enable_shared_from_this<MouseControlImpl> {
 public:
  explicit MouseControlImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  void PrepareMouse(bool prepare) override;
  void SetMouseCursor(const std::string& resource_file, std::int32_t cursor_id) override;
  host::ConnectionPtr Connect(host::MouseControlEvents& events) override;

  // Deliver raises its events without looking at this flag, so testing it is up to the caller.
  bool Prepared() const { return prepared_; }
  void Deliver(Core& core, bool click, const host::MouseEventArgs& args);

 private:
  bool prepared_ = false;
  HandlerList<host::MouseControlEvents> handlers_;
};

class PopupMenuControlImpl : public host::PopupMenuControl, HostPart {
 public:
  explicit PopupMenuControlImpl(std::weak_ptr<Core> core) : HostPart(std::move(core)) {}
  void SetResourceFile(const std::string& file) override;
  std::int32_t NewMenu(std::int32_t kind) override;
  void AddItem(std::int32_t flags, std::int32_t item_id, std::int32_t text_id,
               const std::string& caption) override;
  std::int32_t ShowMenu(std::int32_t flags, double x, double y) override;
  std::string ItemText(std::int32_t item_id, std::int32_t reserved) override;

 private:
  std::string resource_file_;
  std::shared_ptr<platform::ResourceLibrary> library_;
  // Tells that loading was attempted, not that it worked: true with a null library_ means there is
  // nothing to read texts from, and no new attempt is made until the file is set again.
  bool library_loaded_ = false;
  Menu menu_;
  // Never reset, so the menu numbers from NewMenu run 1, 2, 3 over the control's life.
  std::int32_t menus_made_ = 0;
};

}  // namespace substitute::detail
