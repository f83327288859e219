// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/stand_ins.h"

#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/graphic_object.h"
#include "windows/test_host/invoke_args.h"

namespace windows::test_host {

// {6B1F7C0E-3D52-4F1A-9C7E-2A8D41B5E911}
const IID kCommandEventsId = {
    0x6b1f7c0e, 0x3d52, 0x4f1a, {0x9c, 0x7e, 0x2a, 0x8d, 0x41, 0xb5, 0xe9, 0x11}};
// {6B1F7C0E-3D52-4F1A-9C7E-2A8D41B5E912}
const IID kMouseEventsId = {
    0x6b1f7c0e, 0x3d52, 0x4f1a, {0x9c, 0x7e, 0x2a, 0x8d, 0x41, 0xb5, 0xe9, 0x12}};

namespace b = windows::dispatch;
using platform::win32::ComRef;
using platform::win32::OwnedVariant;

namespace {

// The command control's events, passed on to one sink.
class CommandEventsToSink : public host::CommandControlEvents {
 public:
  explicit CommandEventsToSink(IDispatch* sink) : sink_(sink) {}
  void Initialize() override {
    RaiseEvent(sink_.get(), b::command_events::kInitialize, nullptr, 0);
  }
  void Activate() override { RaiseEvent(sink_.get(), b::command_events::kActivate, nullptr, 0); }
  void Terminate() override { RaiseEvent(sink_.get(), b::command_events::kTerminate, nullptr, 0); }

 private:
  ComRef<IDispatch> sink_;
};

// The mouse control's events, with the argument list the control raises.
class MouseEventsToSink : public host::MouseControlEvents {
 public:
  MouseEventsToSink(ObjectTable& table, IDispatch* sink) : table_(table), sink_(sink) {}
  void MouseMove(const host::MouseEventArgs& args) override {
    Raise(b::mouse_events::kMouseMove, args);
  }
  void MouseClick(const host::MouseEventArgs& args) override {
    Raise(b::mouse_events::kMouseClick, args);
  }

 private:
  void Raise(const b::Member& event, const host::MouseEventArgs& args) {
    OwnedVariant values[8] = {OwnedVariant::Int16(args.button),
                              OwnedVariant::Int16(args.shift),
                              OwnedVariant::Double(args.x),
                              OwnedVariant::Double(args.y),
                              OwnedVariant(),
                              OwnedVariant(),
                              OwnedVariant::Int32(args.flags),
                              OwnedVariant()};
    values[4].get()->vt = VT_I8;
    values[4].get()->llVal = args.stamp;
    // The view is the drawing window the event happened in.
    auto window = std::dynamic_pointer_cast<host::Window>(args.view);
    IDispatch* view = table_.Serve<ServedWindow>(window);
    values[5] = OwnedVariant::Object(view);
    if (view) view->Release();
    IDispatch* object = table_.Serve<ServedGraphicObject>(args.object);
    values[7] = OwnedVariant::Object(object);
    if (object) object->Release();
    VARIANT arguments[8];
    for (int i = 0; i < 8; ++i) arguments[i] = *values[i].get();
    RaiseEvent(sink_.get(), event, arguments, 8);
  }

  ObjectTable& table_;
  ComRef<IDispatch> sink_;
};

// A handler and the model's connection, released together.
template <class Handler>
class HandlerConnection : public host::Connection {
 public:
  template <class Model, class... Args>
  HandlerConnection(Model& model, Args&&... args)
      : handler_(std::forward<Args>(args)...), connection_(model.Connect(handler_)) {}

 private:
  Handler handler_;
  host::ConnectionPtr connection_;
};

// The graphic objects of the collection the command hands in, through its
// _NewEnum.
std::vector<std::shared_ptr<host::GraphicObject>> ObjectsOf(IDispatch* collection) {
  std::vector<std::shared_ptr<host::GraphicObject>> objects;
  if (collection == nullptr) return objects;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  OwnedVariant answer;
  HRESULT status = collection->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT,
                                      DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, answer.Put(),
                                      nullptr, nullptr);
  if (FAILED(status) || answer.type() != VT_UNKNOWN || answer.get()->punkVal == nullptr) {
    throw host::Error(host::kErrNotSupported, "Highlighter",
                      "the objects to highlight cannot be enumerated");
  }
  ComRef<IEnumVARIANT> items;
  answer.get()->punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(items.Put()));
  if (!items) {
    throw host::Error(host::kErrNotSupported, "Highlighter",
                      "the objects to highlight cannot be enumerated");
  }
  OwnedVariant item;
  ULONG fetched = 0;
  while (items->Next(1, item.Put(), &fetched) == S_OK && fetched == 1) {
    if (item.type() != VT_DISPATCH) continue;
    auto object = ObjectTable::ModelAs<host::GraphicObject>(item.get()->pdispVal);
    if (!object) {
      throw host::Error(host::kErrObjectRequired, "Highlighter",
                        "an object to highlight is not a graphic object of this host");
    }
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

void ServedCommandApplication::Call(std::int32_t id, const InvokeArgs&, VARIANT* result) {
  if (id != b::command_application::kKelApplication.id) NotOffered();
  ReturnObject(result, table_.Serve<ServedApplication>(model_->kelApplication()));
}

ServedCommandControl::ServedCommandControl(ObjectTable& table,
                                           std::shared_ptr<host::CommandControl> model,
                                           const StandInContext& context)
    : ServedEventSource(table, model, kCommandEventsId,
                        [this](IDispatch* sink) -> host::ConnectionPtr {
                          return std::make_unique<HandlerConnection<CommandEventsToSink>>(*model_,
                                                                                          sink);
                        }),
      context_(context) {}

void ServedCommandControl::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::command_control;
  switch (id) {
    case m::kCommand.id: {
      if (!args.IsPut()) NotOffered();
      auto command = ObjectTable::ModelAs<host::Command>(args.PutObject());
      if (!command) {
        throw host::Error(host::kErrObjectRequired, "kvCommand",
                          "the command is not a command object of this host");
      }
      model_->SetCommand(command);
      return;
    }
    case m::kApplication.id:
      ReturnObject(result, table_.Serve<ServedCommandApplication>(model_->Application()));
      return;
    case m::kDone.id: {
      if (!args.IsPut()) NotOffered();
      const bool done = args.PutBool();
      model_->SetDone(done);
      if (done && context_.terminate == TerminateTiming::kInsideSetter && context_.run_pending) {
        context_.run_pending();
      }
      return;
    }
  }
  NotOffered();
}

ServedMouseControl::ServedMouseControl(ObjectTable& table,
                                       std::shared_ptr<host::MouseControl> model)
    : ServedEventSource(
          table, model, kMouseEventsId, [this](IDispatch* sink) -> host::ConnectionPtr {
            return std::make_unique<HandlerConnection<MouseEventsToSink>>(*model_, table_, sink);
          }) {}

void ServedMouseControl::Call(std::int32_t id, const InvokeArgs& args, VARIANT*) {
  namespace m = b::mouse_control;
  switch (id) {
    case m::kPrepareMouse.id:
      model_->PrepareMouse(args.Bool(0));
      return;
    case m::kSetMouseCursor.id:
      model_->SetMouseCursor(args.Text(0), args.Int32(1));
      return;
  }
  NotOffered();
}

void ServedPopupMenuControl::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::popup_menu_control;
  switch (id) {
    case m::kResourceFile.id:
      if (!args.IsPut()) NotOffered();
      model_->SetResourceFile(args.PutText());
      return;
    case m::kNewMenu.id:
      Return(result, OwnedVariant::Int32(model_->NewMenu(args.Int32(0))));
      return;
    case m::kAddItem.id:
      model_->AddItem(args.Int32(0), args.Int32(1), args.Int32(2),
                      args.Has(3) ? args.Text(3) : std::string());
      return;
    case m::kShowMenu.id:
      Return(result,
             OwnedVariant::Int32(model_->ShowMenu(args.Int32(0), args.Double(1), args.Double(2))));
      return;
    case m::kItemText.id:
      Return(result,
             OwnedVariant::Text(model_->ItemText(args.Int32(0), args.Has(1) ? args.Int32(1) : 0)));
      return;
  }
  NotOffered();
}

void ServedErrorReporter::Call(std::int32_t id, const InvokeArgs& args, VARIANT*) {
  if (id != b::error_reporter::kReportError.id) NotOffered();
  model_->ReportError(args.Text(0), args.Text(1), args.Text(2), args.Int32(3), args.Int32(4),
                      args.Text(5), args.Int32(6), args.Has(7) ? args.Int32(7) : 0,
                      args.Has(8) && args.Bool(8));
}

void ServedResourceLocator::Call(std::int32_t id, const InvokeArgs& args, VARIANT* result) {
  namespace m = b::resource_locator;
  switch (id) {
    case m::kPrefix.id:
      if (!args.IsPut()) NotOffered();
      model_->SetPrefix(args.PutText());
      return;
    case m::kResourceFileName.id:
      Return(result, OwnedVariant::Text(model_->ResourceFileName()));
      return;
    case m::kBasePath.id:
      if (!args.IsPut()) NotOffered();
      model_->SetBasePath(args.PutText());
      return;
  }
  NotOffered();
}

void ServedHighlighter::Call(std::int32_t id, const InvokeArgs& args, VARIANT*) {
  namespace m = b::highlighter;
  switch (id) {
    case m::kSetContext.id:
      model_->SetContext(args.Int32(0));
      return;
    case m::kAttach.id: {
      std::shared_ptr<host::Application> given =
          ObjectTable::ModelAs<host::Application>(args.Object(0));
      std::shared_ptr<host::Application> application = given;
      model_->Attach(application);
      // A replaced application goes back through the argument.
      if (application != given) {
        IDispatch* served = table_.Serve<ServedApplication>(application);
        args.SetObject(0, served);
        if (served) served->Release();
      }
      return;
    }
    case m::kHighlight.id:
      model_->Highlight(ObjectsOf(args.Object(0)), args.Double(1), args.Double(2), args.Double(3),
                        args.Bool(4));
      return;
    case m::kClear.id:
      model_->Clear();
      return;
  }
  NotOffered();
}

void ServedApplicationAccessor::Call(std::int32_t id, const InvokeArgs&, VARIANT* result) {
  if (id != b::application_accessor::kApplication.id) NotOffered();
  ReturnObject(result, table_.Serve<ServedApplication>(model_->Application()));
}

}  // namespace windows::test_host
