// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/controls.h"

#include "host/error.h"
#include "windows/dispatch/application_events.h"
#include "windows/dispatch/event_sink.h"
#include "windows/dispatch/host_objects.h"

namespace windows::dispatch {

std::shared_ptr<host::Application> CommandApplicationObject::kelApplication() {
  return GetObject<ApplicationObject>(command_application::kKelApplication);
}

// --- The command control -------------------------------------------------

void CommandControlObject::SetCommand(const std::shared_ptr<host::Command>& command) {
  Put(command_control::kCommand, OwnedVariant::Object(DispatchOf(command.get())));
}

std::shared_ptr<host::CommandApplication> CommandControlObject::Application() {
  return GetObject<CommandApplicationObject>(command_control::kApplication);
}

void CommandControlObject::SetDone(bool done) {
  Put(command_control::kDone, OwnedVariant::Bool(done));
}

host::ConnectionPtr CommandControlObject::Connect(host::CommandControlEvents& events) {
  std::vector<EventBinding> bindings;
  bindings.push_back({command_events::kInitialize, [&events](auto) { events.Initialize(); }});
  bindings.push_back({command_events::kActivate, [&events](auto) { events.Activate(); }});
  bindings.push_back({command_events::kTerminate, [&events](auto) { events.Terminate(); }});
  return ConnectEvents(dispatch(), std::move(bindings));
}

// --- The mouse control ---------------------------------------------------

void MouseControlObject::PrepareMouse(bool prepare) {
  Call(mouse_control::kPrepareMouse, {*OwnedVariant::Bool(prepare).get()});
}

void MouseControlObject::SetMouseCursor(const std::string& resource_file, std::int32_t cursor_id) {
  OwnedVariant file = OwnedVariant::Text(resource_file);
  OwnedVariant id = OwnedVariant::Int32(cursor_id);
  Call(mouse_control::kSetMouseCursor, {ByRef(*file.get()), ByRef(*id.get())});
}

namespace {

// An argument the command does not read, as far as it converts: whatever
// the control sends there is accepted, and what does not convert gives
// the type's empty value.
template <class T, class Read>
T Unread(Read read) {
  try {
    return read();
  } catch (const host::Error&) {
    return T{};
  }
}

// The arguments of MouseMove and MouseClick in the control's order. The
// command reads the button, X, Y and the graphic object: those are
// converted by automation's rules, by value or by reference, and one that
// does not convert refuses the event. The shift, the stamp, the view and
// the flags it does not read may hold anything.
host::MouseEventArgs MouseArguments(ObjectCache& objects, std::span<VARIANT* const> arguments,
                                    std::string_view event) {
  RequireArguments(arguments, 8, event);
  host::MouseEventArgs args;
  args.button = Int16Of(*arguments[0], event);
  args.shift = Unread<std::int16_t>([&] { return Int16Of(*arguments[1], event); });
  args.x = DoubleOf(*arguments[2], event);
  args.y = DoubleOf(*arguments[3], event);
  args.stamp = Unread<std::int64_t>([&] { return Int64Of(*arguments[4], event); });
  args.view = Unread<std::shared_ptr<host::Object>>([&]() -> std::shared_ptr<host::Object> {
    return objects.WrapValue<OpaqueObject>(*arguments[5], event);
  });
  args.flags = Unread<std::int32_t>([&] { return Int32Of(*arguments[6], event); });
  args.object = objects.WrapValue<GraphicObjectObject>(*arguments[7], event);
  return args;
}

}  // namespace

host::ConnectionPtr MouseControlObject::Connect(host::MouseControlEvents& events) {
  std::shared_ptr<ObjectCache> objects = shared_cache();
  std::vector<EventBinding> bindings;
  bindings.push_back({mouse_events::kMouseMove, [objects, &events](auto arguments) {
                        events.MouseMove(MouseArguments(*objects, arguments, "MouseMove"));
                      }});
  bindings.push_back({mouse_events::kMouseClick, [objects, &events](auto arguments) {
                        events.MouseClick(MouseArguments(*objects, arguments, "MouseClick"));
                      }});
  return ConnectEvents(dispatch(), std::move(bindings));
}

// --- The popup-menu control ----------------------------------------------

void PopupMenuControlObject::SetResourceFile(const std::string& file) {
  Put(popup_menu_control::kResourceFile, OwnedVariant::Text(file));
}

std::int32_t PopupMenuControlObject::NewMenu(std::int32_t kind) {
  return GetInt32(popup_menu_control::kNewMenu, {*OwnedVariant::Int32(kind).get()});
}

void PopupMenuControlObject::AddItem(std::int32_t flags, std::int32_t item_id, std::int32_t text_id,
                                     const std::string& caption) {
  const OwnedVariant flags_value = OwnedVariant::Int32(flags);
  const OwnedVariant item_value = OwnedVariant::Int32(item_id);
  const OwnedVariant text_value = OwnedVariant::Int32(text_id);
  // The caption goes along only when it is the item's text.
  if (text_id == host::kMenuCaptionText) {
    Call(popup_menu_control::kAddItem, {*flags_value.get(), *item_value.get(), *text_value.get(),
                                        *OwnedVariant::Text(caption).get()});
  } else {
    Call(popup_menu_control::kAddItem, {*flags_value.get(), *item_value.get(), *text_value.get()});
  }
}

std::int32_t PopupMenuControlObject::ShowMenu(std::int32_t flags, double x, double y) {
  return GetInt32(popup_menu_control::kShowMenu,
                  {*OwnedVariant::Int32(flags).get(), *OwnedVariant::Double(x).get(),
                   *OwnedVariant::Double(y).get()});
}

std::string PopupMenuControlObject::ItemText(std::int32_t item_id, std::int32_t reserved) {
  OwnedVariant item = OwnedVariant::Int32(item_id);
  return GetText(popup_menu_control::kItemText,
                 {ByRef(*item.get()), *OwnedVariant::Int32(reserved).get()});
}

}  // namespace windows::dispatch
