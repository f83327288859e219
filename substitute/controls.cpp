// SPDX-License-Identifier: Apache-2.0
#include <algorithm>

#include "substitute/application_objects.h"
#include "substitute/control_objects.h"
#include "substitute/core.h"

namespace substitute::detail {

// ---- command control ------------------------------------------------------------

std::shared_ptr<host::Application> CommandApplicationImpl::kelApplication() {
  return Enter("CommandApplication.kelApplication")->application;
}

// The reference is copied for the base and not moved, because application_ is made from it as
// well.
CommandControlImpl::CommandControlImpl(std::weak_ptr<Core> core)
    : HostPart(core), application_(std::make_shared<CommandApplicationImpl>(core)) {}

void CommandControlImpl::SetCommand(const std::shared_ptr<host::Command>& command) {
  auto core = Enter("CommandControl.SetCommand");
  if (!command) Fail(host::kErrObjectRequired, "Object required: the command is none");
  command_ = command;
  terminate_queued_ = false;
  terminated_ = false;
  // The new number voids events still queued for the command before. The flags above are cleared
  // so that the new command can be ended in its turn.
  const std::uint64_t attachment = ++attachment_;
  // Raised from the event loop, once the handler that attached the command
  // has returned, as the host does.
  core->Post([weak = weak_from_this(), attachment] {
    auto self = weak.lock();
    // The control may be gone or have another command by now; in both cases the event has lost its
    // receiver.
    if (!self || self->attachment_ != attachment) return;
    if (auto alive = self->core_.lock()) {
      self->Raise(*alive, "Initialize", &host::CommandControlEvents::Initialize);
    }
  });
}

std::shared_ptr<host::CommandApplication> CommandControlImpl::Application() {
  Enter("CommandControl.Application");
  if (!command_) Fail(kErrObjectNotSet, "the command control has no command yet");
  return application_;
}

void CommandControlImpl::SetDone(bool done) {
  auto core = Enter("CommandControl.SetDone");
  // SetDone(false) is counted as a call but changes nothing, and does not take back an end already
  // queued.
  if (done) RequestEnd(*core);
}

void CommandControlImpl::RequestEnd(Core& core) {
  // With no command, or one that has ended or is about to, there is nothing to queue. Terminate is
  // thus raised at most once per attachment.
  if (!command_ || terminated_ || terminate_queued_) return;
  terminate_queued_ = true;
  // Copied now because attachment_ may have moved on by the time the queue runs.
  const std::uint64_t attachment = attachment_;
  core.Post([weak = weak_from_this(), attachment] {
    auto self = weak.lock();
    if (!self || self->attachment_ != attachment || self->terminated_) return;
    // Set before the handlers run, so Running() is already false inside Terminate.
    self->terminated_ = true;
    if (auto alive = self->core_.lock()) {
      self->Raise(*alive, "Terminate", &host::CommandControlEvents::Terminate);
      // Observers hear of the end only after the handlers have had Terminate.
      alive->Notify([](HostObserver& observer) { observer.CommandEnded(); });
    }
  });
}

host::ConnectionPtr CommandControlImpl::Connect(host::CommandControlEvents& events) {
  Enter("CommandControl.Connect");
  // Only the address is stored, so the receiver must live until its connection is ended.
  const std::uint64_t id = handlers_.Add(&events);
  return MakeConnection([weak = weak_from_this(), id] {
    // The weak reference lets a connection outlive its control; ending it then does nothing.
    if (auto self = weak.lock()) self->handlers_.Remove(id);
  });
}

void CommandControlImpl::RaiseActivate(Core& core) {
  Raise(core, "Activate", &host::CommandControlEvents::Activate);
}

void CommandControlImpl::Raise(Core& core, std::string_view event,
                               void (host::CommandControlEvents::*member)()) {
  auto keep = shared_from_this();  // a handler may release the control
  handlers_.ForEach([&](host::CommandControlEvents& events) {
    core.Deliver(event, [&] { (events.*member)(); });
  });
}

// ---- mouse control ---------------------------------------------------------------------

void MouseControlImpl::PrepareMouse(bool prepare) {
  Enter("MouseControl.PrepareMouse");
  prepared_ = prepare;
}

void MouseControlImpl::SetMouseCursor(const std::string& resource_file, std::int32_t cursor_id) {
  auto core = Enter("MouseControl.SetMouseCursor");
  // Kept in the core, so the cursor is common to all mouse controls and the last one set holds.
  core->cursor_file = resource_file;
  core->cursor_id = cursor_id;
  core->Notify([&](HostObserver& observer) { observer.CursorChanged(resource_file, cursor_id); });
}

host::ConnectionPtr MouseControlImpl::Connect(host::MouseControlEvents& events) {
  Enter("MouseControl.Connect");
  const std::uint64_t id = handlers_.Add(&events);
  return MakeConnection([weak = weak_from_this(), id] {
    if (auto self = weak.lock()) self->handlers_.Remove(id);
  });
}

void MouseControlImpl::Deliver(Core& core, bool click, const host::MouseEventArgs& args) {
  // As in Raise, a handler may let go of the last outside reference while the loop still runs.
  auto keep = shared_from_this();
  handlers_.ForEach([&](host::MouseControlEvents& events) {
    if (click) {
      core.Deliver("MouseClick", [&] { events.MouseClick(args); });
    } else {
      core.Deliver("MouseMove", [&] { events.MouseMove(args); });
    }
  });
}

// ---- popup-menu control ---------------------------------------------------------------

void PopupMenuControlImpl::SetResourceFile(const std::string& file) {
  Enter("PopupMenuControl.SetResourceFile");
  resource_file_ = file;
  // Dropping the library and its flag makes the next AddItem that needs a text load from the new
  // file. Items added before keep the texts they were given.
  library_.reset();
  library_loaded_ = false;
}

std::int32_t PopupMenuControlImpl::NewMenu(std::int32_t /*kind*/) {
  Enter("PopupMenuControl.NewMenu");
  // The control holds one menu at a time, so the items of the one before are lost here.
  menu_ = Menu{};
  return ++menus_made_;
}

void PopupMenuControlImpl::AddItem(std::int32_t flags, std::int32_t item_id, std::int32_t text_id,
                                   const std::string& caption) {
  auto core = Enter("PopupMenuControl.AddItem");
  MenuItem item{flags, item_id, {}};
  if (text_id == host::kMenuCaptionText) {
    item.text = caption;
  } else {
    // The library is loaded on first need; a file that cannot be loaded or
    // lacks the id gives an empty text, as a missing string resource does.
    if (!library_loaded_) {
      // Set before the attempt, so a file that fails to load is tried once and not again for every
      // item.
      library_loaded_ = true;
      if (core->options.resource_loader != nullptr && !resource_file_.empty()) {
        library_ = core->options.resource_loader->Load(resource_file_);
      }
    }
    if (library_) item.text = library_->String(text_id).value_or(std::string());
  }
  menu_.items.push_back(std::move(item));
}

std::int32_t PopupMenuControlImpl::ShowMenu(std::int32_t /*flags*/, double x, double y) {
  auto core = Enter("PopupMenuControl.ShowMenu");
  menu_.x = x;
  menu_.y = y;
  // A copy, so the chooser and the observers see one unchanging menu even if they call back into
  // this control.
  const Menu shown = menu_;
  const MenuChooser chooser = core->chooser;  // the chooser may replace itself
  // Without a chooser the menu counts as dismissed, which is 0.
  std::int32_t chosen = chooser ? chooser(shown) : 0;
  // Only an item that can be chosen counts; anything else dismisses.
  const bool selectable =
      std::any_of(shown.items.begin(), shown.items.end(), [&](const MenuItem& item) {
        // Both must hold for one item: its id is the chosen one and it is neither grayed nor a
        // separator. If 5 is chosen and the only item 5 is grayed, the result becomes 0.
        return item.id == chosen &&
               (item.flags & (host::kMenuItemGrayed | host::kMenuItemSeparator)) == 0;
      });
  if (!selectable) chosen = 0;
  // Told after the check, so observers get the same result as the caller.
  core->Notify([&](HostObserver& observer) { observer.MenuShown(shown, chosen); });
  return chosen;
}

std::string PopupMenuControlImpl::ItemText(std::int32_t item_id, std::int32_t /*reserved*/) {
  Enter("PopupMenuControl.ItemText");
  for (const MenuItem& item : menu_.items) {
    // If several items share an id, the first one added gives the text.
    if (item.id == item_id) return item.text;
  }
  Fail(host::kErrInvalidCall, "the menu has no item " + std::to_string(item_id));
}

}  // namespace substitute::detail
