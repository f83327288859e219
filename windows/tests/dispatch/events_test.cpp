// SPDX-License-Identifier: Apache-2.0
// Events of the host's controls and application through connection points:
// each event reaches its handler with its arguments converted, by-reference
// Booleans go back to the source, and a released connection (also one
// released by its own handler) hears nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapter_test.h"
#include "host/error.h"
#include "table_object.h"
#include "windows/dispatch/application_events.h"
#include "windows/dispatch/bindings.h"
#include "windows/dispatch/controls.h"
#include "windows/dispatch/host_objects.h"

namespace {

namespace cd = windows::dispatch;
using dispatch_test::ObjectValue;
using dispatch_test::TableObject;
using platform::win32::ComRef;
using platform::win32::OwnedVariant;

// The event interface the test sources offer (any IID of their own).
constexpr IID kEvents = {
    0x5e3f9a10, 0x2b7c, 0x4d1e, {0x9a, 0x41, 0x0c, 0x6d, 0x2e, 0x71, 0x88, 0x03}};

class Events : public dispatch_test::AdapterTest {
 protected:
  ComRef<TableObject> Source() {
    auto source = TableObject::New();
    source->OfferEvents(kEvents);
    return source;
  }
};

class CommandLog : public host::CommandControlEvents {
 public:
  void Initialize() override { log += "Initialize;"; }
  void Activate() override { log += "Activate;"; }
  void Terminate() override {
    log += "Terminate;";
    if (release_on_terminate) connection.reset();
  }
  std::string log;
  bool release_on_terminate = false;
  host::ConnectionPtr connection;
};

TEST_F(Events, TheCommandControlsEventsReachTheirHandlersUntilReleased) {
  auto source = Source();
  auto control = Wrap<cd::CommandControlObject>(source);
  CommandLog events;
  events.connection = control->Connect(events);
  EXPECT_EQ(source->Sinks(), 1u);
  for (const cd::Member& event : cd::command_events::kMembers) source->Fire(event.id, {});
  // An event the command does not handle is accepted and ignored.
  EXPECT_EQ(source->Fire(99, {}), S_OK);
  EXPECT_EQ(events.log, "Initialize;Activate;Terminate;");

  events.connection.reset();
  EXPECT_EQ(source->Sinks(), 0u);
  source->Fire(cd::command_events::kInitialize.id, {});
  EXPECT_EQ(events.log, "Initialize;Activate;Terminate;");
}

TEST_F(Events, AHandlerMayReleaseItsOwnConnection) {
  auto source = Source();
  auto control = Wrap<cd::CommandControlObject>(source);
  CommandLog events;
  events.release_on_terminate = true;
  events.connection = control->Connect(events);
  EXPECT_EQ(source->Fire(cd::command_events::kTerminate.id, {}), S_OK);
  EXPECT_EQ(source->Sinks(), 0u);
  source->Fire(cd::command_events::kTerminate.id, {});
  EXPECT_EQ(events.log, "Terminate;");
}

class MouseLog : public host::MouseControlEvents {
 public:
  void MouseMove(const host::MouseEventArgs& args) override { moves.push_back(args); }
  void MouseClick(const host::MouseEventArgs& args) override { clicks.push_back(args); }
  std::vector<host::MouseEventArgs> moves;
  std::vector<host::MouseEventArgs> clicks;
};

OwnedVariant Int64(std::int64_t value) {
  OwnedVariant v;
  v.get()->vt = VT_I8;
  v.get()->llVal = value;
  return v;
}

TEST_F(Events, MouseEventsBringTheirArgumentsInTheControlsOrder) {
  auto source = Source();
  auto view = TableObject::New();
  auto graphic = TableObject::New();
  auto control = Wrap<cd::MouseControlObject>(source);
  MouseLog events;
  auto connection = control->Connect(events);

  // The same click by value, with the button and X by reference, and over
  // empty space.
  OwnedVariant button = OwnedVariant::Int16(2);
  OwnedVariant x = OwnedVariant::Double(10.5);
  struct Case {
    const char* name;
    VARIANT button;
    VARIANT x;
    VARIANT object;
    bool over_object;
  };
  const Case cases[] = {
      {"by value", *button.get(), *x.get(), *ObjectValue(graphic.get()).get(), true},
      {"by reference", cd::ByRef(*button.get()), cd::ByRef(*x.get()),
       *ObjectValue(graphic.get()).get(), true},
      {"over empty space", *button.get(), *x.get(), *OwnedVariant().get(), false},
  };
  const OwnedVariant shift = OwnedVariant::Int16(1);
  const OwnedVariant y = OwnedVariant::Double(-3.25);
  const OwnedVariant stamp = Int64(1234567890123);
  const OwnedVariant view_value = ObjectValue(view.get());
  const OwnedVariant flags = OwnedVariant::Int32(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clicks.clear();
    ASSERT_EQ(source->Fire(cd::mouse_events::kMouseClick.id,
                           {c.button, *shift.get(), c.x, *y.get(), *stamp.get(), *view_value.get(),
                            *flags.get(), c.object}),
              S_OK);
    ASSERT_EQ(events.clicks.size(), 1u);
    const host::MouseEventArgs& args = events.clicks[0];
    EXPECT_EQ(args.button, host::kRightButton);
    EXPECT_EQ(args.shift, 1);
    EXPECT_EQ(args.x, 10.5);
    EXPECT_EQ(args.y, -3.25);
    EXPECT_EQ(args.stamp, 1234567890123);
    EXPECT_EQ(cd::DispatchOf(args.view.get()), static_cast<IDispatch*>(view.get()));
    EXPECT_EQ(args.flags, 7);
    EXPECT_EQ(cd::DispatchOf(args.object.get()),
              c.over_object ? static_cast<IDispatch*>(graphic.get()) : nullptr);
  }
  EXPECT_TRUE(events.moves.empty());
}

// A host built in Basic sends what its own variables hold: the arguments
// the command reads arrive by value or by reference, in any type that
// converts; those it does not read may hold anything at all.
TEST_F(Events, MouseEventsConvertTheArgumentsReadAndTakeAnyOthers) {
  auto source = Source();
  auto graphic = TableObject::New();
  auto control = Wrap<cd::MouseControlObject>(source);
  MouseLog events;
  auto connection = control->Connect(events);

  OwnedVariant button_long = OwnedVariant::Int32(2);
  OwnedVariant button_text = OwnedVariant::Text("2");
  OwnedVariant x_long = OwnedVariant::Int32(10);
  OwnedVariant x_double = OwnedVariant::Double(10.0);
  OwnedVariant y_double = OwnedVariant::Double(-3.25);
  OwnedVariant in_variant = OwnedVariant::Double(-3.25);
  VARIANT y_in_variant;
  y_in_variant.vt = VT_BYREF | VT_VARIANT;
  y_in_variant.pvarVal = in_variant.get();
  OwnedVariant object = ObjectValue(graphic.get());
  OwnedVariant object_unknown = OwnedVariant::Unknown(static_cast<IDispatch*>(graphic.get()));
  const OwnedVariant text = OwnedVariant::Text("not a number");
  const OwnedVariant huge = OwnedVariant::Double(1e300);
  const OwnedVariant none;
  OwnedVariant null_value;
  null_value.get()->vt = VT_NULL;
  OwnedVariant shift_long = OwnedVariant::Int32(1);
  const OwnedVariant another = ObjectValue(TableObject::New().get());

  struct Case {
    const char* name;
    VARIANT button, shift, x, y, stamp, view, flags, object;
    bool over_object;
  };
  const Case cases[] = {
      {"read ones as Long, unread ones as text", *button_long.get(), *text.get(), *x_long.get(),
       *y_double.get(), *text.get(), *text.get(), *text.get(), *object.get(), true},
      {"read ones by reference, unread ones empty", cd::ByRef(*button_long.get()), *none.get(),
       cd::ByRef(*x_double.get()), y_in_variant, *none.get(), *none.get(), *none.get(),
       cd::ByRef(*object.get()), true},
      {"button as text, unread ones out of range or null", *button_text.get(), *huge.get(),
       *x_double.get(), *y_double.get(), *huge.get(), *null_value.get(), *huge.get(),
       *object_unknown.get(), true},
      {"unread ones of other kinds by reference, over empty space", *button_long.get(),
       cd::ByRef(*shift_long.get()), *x_long.get(), *y_double.get(), *another.get(), *huge.get(),
       *another.get(), *null_value.get(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.moves.clear();
    ASSERT_EQ(source->Fire(cd::mouse_events::kMouseMove.id,
                           {c.button, c.shift, c.x, c.y, c.stamp, c.view, c.flags, c.object}),
              S_OK);
    ASSERT_EQ(events.moves.size(), 1u);
    const host::MouseEventArgs& args = events.moves[0];
    EXPECT_EQ(args.button, host::kRightButton);
    EXPECT_EQ(args.x, 10.0);
    EXPECT_EQ(args.y, -3.25);
    EXPECT_EQ(cd::DispatchOf(args.object.get()),
              c.over_object ? static_cast<IDispatch*>(graphic.get()) : nullptr);
  }
}

// An argument the command reads that does not convert refuses the event
// before its handler runs, as automation refuses a call.
TEST_F(Events, AMouseEventWhoseReadArgumentDoesNotConvertIsRefused) {
  auto source = Source();
  auto graphic = TableObject::New();
  auto control = Wrap<cd::MouseControlObject>(source);
  MouseLog events;
  auto connection = control->Connect(events);
  const OwnedVariant button = OwnedVariant::Int16(1);
  const OwnedVariant x = OwnedVariant::Double(1.0);
  const OwnedVariant text = OwnedVariant::Text("not a number");
  const OwnedVariant object = ObjectValue(graphic.get());
  const OwnedVariant zero = OwnedVariant::Int32(0);
  struct Case {
    const char* name;
    VARIANT button, x, object;
  };
  const Case cases[] = {
      {"button", *text.get(), *x.get(), *object.get()},
      {"X", *button.get(), *text.get(), *object.get()},
      {"graphic object", *button.get(), *x.get(), *text.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(source->Fire(cd::mouse_events::kMouseClick.id,
                           {c.button, *zero.get(), c.x, *x.get(), *zero.get(), *zero.get(),
                            *zero.get(), c.object}),
              DISP_E_EXCEPTION);
  }
  EXPECT_TRUE(events.clicks.empty());
}

TEST_F(Events, AMouseEventWithTooFewArgumentsIsRefusedWithoutRunningTheHandler) {
  auto source = Source();
  auto control = Wrap<cd::MouseControlObject>(source);
  MouseLog events;
  auto connection = control->Connect(events);
  const OwnedVariant button = OwnedVariant::Int16(1);
  EXPECT_EQ(source->Fire(cd::mouse_events::kMouseMove.id, {*button.get()}), DISP_E_EXCEPTION);
  EXPECT_TRUE(events.moves.empty());
}

class CloseHandler : public host::ApplicationEventHandler {
 public:
  void BeforeDocumentClose(const std::shared_ptr<host::Document>& document_closed,
                           bool& to_be_saved, bool& cancel) override {
    document = document_closed;
    saved_seen = to_be_saved;
    to_be_saved = false;
    cancel = true;
  }
  void BeforeWindowClose(const std::shared_ptr<host::Window>& window_closed,
                         bool& cancel) override {
    window = window_closed;
    cancel = true;
  }
  std::shared_ptr<host::Document> document;
  std::shared_ptr<host::Window> window;
  bool saved_seen = false;
};

TEST_F(Events, TheApplicationsCloseEventsWriteTheirBooleansBack) {
  auto source = Source();
  auto document = TableObject::New();
  auto window = TableObject::New();
  auto events = Wrap<cd::ApplicationEventsObject>(source);
  CloseHandler handler;
  auto connection = events->Connect(handler);

  VARIANT_BOOL to_be_saved = VARIANT_TRUE;
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT saved_argument;
  saved_argument.vt = VT_BYREF | VT_BOOL;
  saved_argument.pboolVal = &to_be_saved;
  VARIANT cancel_argument;
  cancel_argument.vt = VT_BYREF | VT_BOOL;
  cancel_argument.pboolVal = &cancel;
  const OwnedVariant document_value = ObjectValue(document.get());
  ASSERT_EQ(source->Fire(cd::application_events::kBeforeDocumentClose.id,
                         {*document_value.get(), saved_argument, cancel_argument}),
            S_OK);
  EXPECT_TRUE(handler.saved_seen);
  EXPECT_EQ(to_be_saved, VARIANT_FALSE);
  EXPECT_EQ(cancel, VARIANT_TRUE);
  // The document is the one the command holds for the same object.
  EXPECT_TRUE(host::SameObject(handler.document, Wrap<cd::DocumentObject>(document)));

  cancel = VARIANT_FALSE;
  const OwnedVariant window_value = ObjectValue(window.get());
  ASSERT_EQ(source->Fire(cd::application_events::kBeforeWindowClose.id,
                         {*window_value.get(), cancel_argument}),
            S_OK);
  EXPECT_EQ(cancel, VARIANT_TRUE);
  EXPECT_TRUE(host::SameObject(handler.window, Wrap<cd::WindowObject>(window)));
}

TEST_F(Events, ASourceWithoutConnectionPointsCannotBeConnected) {
  auto plain = TableObject::New();
  auto control = Wrap<cd::CommandControlObject>(plain);
  CommandLog events;
  EXPECT_THROW(control->Connect(events), host::Error);
}

// Type information of a control class whose default source interface
// `events` has the members `names` under `ids`, as a type library gives it.
ComRef<ITypeInfo> ClassWithEvents(const IID& events, const std::vector<std::wstring>& names,
                                  const std::vector<MEMBERID>& ids) {
  ComRef<ICreateTypeLib2> library;
  EXPECT_EQ(::CreateTypeLib2(SYS_WIN64, L"events.tlb", library.Put()), S_OK);
  ComRef<ICreateTypeInfo> source;
  EXPECT_EQ(
      library->CreateTypeInfo(const_cast<LPOLESTR>(L"ControlEvents"), TKIND_DISPATCH, source.Put()),
      S_OK);
  source->SetGuid(events);
  for (UINT i = 0; i < names.size(); ++i) {
    FUNCDESC function{};
    function.memid = ids[i];
    function.funckind = FUNC_DISPATCH;
    function.invkind = INVOKE_FUNC;
    function.callconv = CC_STDCALL;
    function.elemdescFunc.tdesc.vt = VT_VOID;
    EXPECT_EQ(source->AddFuncDesc(i, &function), S_OK);
    LPOLESTR name = const_cast<LPOLESTR>(names[i].c_str());
    EXPECT_EQ(source->SetFuncAndParamNames(i, &name, 1), S_OK);
  }
  EXPECT_EQ(source->LayOut(), S_OK);
  ComRef<ITypeInfo> source_type;
  source->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(source_type.Put()));

  ComRef<ICreateTypeInfo> control;
  EXPECT_EQ(library->CreateTypeInfo(const_cast<LPOLESTR>(L"Control"), TKIND_COCLASS, control.Put()),
            S_OK);
  HREFTYPE reference = 0;
  EXPECT_EQ(control->AddRefTypeInfo(source_type.get(), &reference), S_OK);
  EXPECT_EQ(control->AddImplType(0, reference), S_OK);
  EXPECT_EQ(control->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE), S_OK);
  EXPECT_EQ(control->LayOut(), S_OK);
  ComRef<ITypeInfo> control_type;
  control->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(control_type.Put()));
  return control_type;
}

TEST_F(Events, ADescribedSourceIsReachedByItsEventInterfaceAndItsEventsByName) {
  auto source = Source();
  // Ids of the source's own, none of them the table's.
  source->DescribeEvents(
      ClassWithEvents(kEvents, {L"Terminate", L"Initialize", L"Activate"}, {107, 105, 106}));
  auto control = Wrap<cd::CommandControlObject>(source);
  CommandLog events;
  events.connection = control->Connect(events);
  ASSERT_EQ(source->Sinks(), 1u);
  for (DISPID id : {105, 106, 107, 1}) source->Fire(id, {});
  EXPECT_EQ(events.log, "Initialize;Activate;Terminate;");
}

}  // namespace
