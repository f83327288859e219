// SPDX-License-Identifier: Apache-2.0
// The host's controls and the maker's components as the command meets them:
// created by ProgID once registered for this process, called by name,
// raising their events to an advised sink.
#include "windows/test_host/stand_ins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "substitute/host.h"
#include "windows/dispatch/bindings.h"
#include "windows/services/wide_text.h"
#include "windows/test_host/stand_in_classes.h"
#include "windows/tests/test_host/automation_client.h"

namespace windows::test_host {
namespace {

namespace b = windows::dispatch;
using testing::Answer;
using testing::ComRef;
using testing::OwnedVariant;

// Advises `sink` to the one connection point of `source`, as a sink finds
// it without type information.
DWORD Advise(IDispatch* source, IDispatch* sink, ComRef<IConnectionPoint>& point) {
  // Without a connection point container the answer is 0, which callers take as failure. On
  // success the caller also needs `point` itself, since the cookie is only good for Unadvise on
  // that same point.
  ComRef<IConnectionPointContainer> container;
  source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.Put()));
  if (!container) return 0;
  ComRef<IEnumConnectionPoints> points;
  container->EnumConnectionPoints(points.Put());
  ULONG fetched = 0;
  // Only the first point is fetched. When the source has none, `point` stays null and the cookie
  // stays 0.
  points->Next(1, point.Put(), &fetched);
  DWORD cookie = 0;
  if (point) point->Advise(sink, &cookie);
  return cookie;
}

// Turns the ProgID into a CLSID, then asks COM for the object's IDispatch. A failure at either
// step gives a null reference, and `status`, when given, receives the HRESULT of the step that
// failed.
ComRef<IDispatch> Create(std::string_view prog_id, HRESULT* status = nullptr) {
  ComRef<IDispatch> object;
  CLSID clsid{};
  HRESULT result = ::CLSIDFromProgID(platform::win32::Widen(prog_id).c_str(), &clsid);
  if (SUCCEEDED(result)) {
    result = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IDispatch, reinterpret_cast<void**>(object.Put()));
  }
  if (status != nullptr) *status = result;
  return object;
}

class StandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    host_.OpenDocument(TSQ_SOURCE_DIR "/examples/site-plan.tsq");
    context_.run_pending = [this] { host_.RunPending(); };
    // Comes last because the classes are built on the host, table and context. Tests still change
    // `context_.terminate` afterwards and expect controls created later to follow it.
    registration_ = std::make_unique<ClassRegistration>(StandInClasses(host_, table_, context_));
  }
  void TearDown() override {
    // The registration must go while the apartment still exists. Left to the member's destructor,
    // it would be dropped only after CoUninitialize.
    registration_.reset();
    ::CoUninitialize();
  }

  // The host's command object, served, as the host hands it to the command.
  ComRef<IDispatch> HostCommand() {
    std::shared_ptr<host::Command> command;
    // The callback has to run before StartCommand returns, as `command` is served on the next
    // line. Adopt takes over the reference Serve hands out, without adding another.
    host_.StartCommand([&](std::shared_ptr<host::Command> given) { command = std::move(given); });
    return ComRef<IDispatch>::Adopt(table_.Serve<ServedCommand>(command));
  }

  substitute::Host host_;
  ObjectTable table_;
  StandInContext context_;
  std::unique_ptr<ClassRegistration> registration_;
};

TEST_F(StandIns, EveryProgIdCreatesItsStandInWhileRegisteredAndNoneAfter) {
  struct Case {
    std::string_view prog_id;
    std::string member;
    DISPID id;
  };
  const Case cases[] = {
      {b::kCommandControlProgId, "done", b::command_control::kDone.id},
      {b::kMouseControlProgId, "SetMouseCursor", b::mouse_control::kSetMouseCursor.id},
      {b::kPopupMenuControlProgId, "ShowMenu", b::popup_menu_control::kShowMenu.id},
      {b::kErrorReporterProgId, "ReportError", b::error_reporter::kReportError.id},
      {b::kResourceLocatorProgId, "ResourceFileName", b::resource_locator::kResourceFileName.id},
      {b::kHighlighterProgId, "Highlight", b::highlighter::kHighlight.id},
      {b::kApplicationAccessorProgId, "Application", b::application_accessor::kApplication.id},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prog_id));
    HRESULT status = E_FAIL;
    ComRef<IDispatch> object = Create(c.prog_id, &status);
    // Stops here on failure, so that the name lookup below never works on a null object.
    ASSERT_EQ(status, S_OK);
    EXPECT_EQ(testing::IdOf(object.get(), c.member), c.id);
  }
  // The same ProgIDs must now fail at the first step, the lookup of their CLSID, so no creation is
  // tried.
  registration_.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prog_id));
    CLSID clsid{};
    EXPECT_FALSE(SUCCEEDED(::CLSIDFromProgID(platform::win32::Widen(c.prog_id).c_str(), &clsid)));
  }
}

// Puts the command into the control, then sets done to true, and compares the sink's events before
// and after the host's pending work. Both timings end with Initialize, then Terminate; they differ
// only in whether Terminate is there when the setter returns.
TEST_F(StandIns, TheCommandControlRaisesTerminateWhenItsTimingSays) {
  struct Case {
    const char* name;
    TerminateTiming timing;
    bool inside_setter;
  };
  for (const Case& c : {Case{"queued", TerminateTiming::kQueued, false},
                        Case{"inside the setter", TerminateTiming::kInsideSetter, true}}) {
    SCOPED_TRACE(c.name);
    context_.terminate = c.timing;
    // Lives on the stack and is declared before the control and the point, so it is destroyed
    // after both.
    testing::RecordingSink sink;
    ComRef<IDispatch> control = Create(b::kCommandControlProgId);
    ComRef<IConnectionPoint> point;
    DWORD cookie = Advise(control.get(), &sink, point);
    ASSERT_NE(cookie, 0u);

    ComRef<IDispatch> command = HostCommand();
    // Borrows the pointer from `command` and is never cleared, so the reference stays with the
    // ComRef.
    VARIANT given;
    given.vt = VT_DISPATCH;
    given.pdispVal = command.get();
    ASSERT_EQ(testing::Put(control.get(), b::command_control::kCommand.id, given).status, S_OK);
    host_.RunPending();
    // Looked at only after the pending work has run, so this holds whether Initialize comes from
    // inside the setter or from the queue.
    EXPECT_EQ(sink.events, std::vector<DISPID>{b::command_events::kInitialize.id});

    ASSERT_EQ(
        testing::Put(control.get(), b::command_control::kDone.id, *OwnedVariant::Bool(true).get())
            .status,
        S_OK);
    // Queued: one event so far, so false equals false. Inside the setter: two events already, so
    // true equals true.
    EXPECT_EQ(sink.events.size() == 2, c.inside_setter);
    host_.RunPending();
    EXPECT_EQ(sink.events, (std::vector<DISPID>{b::command_events::kInitialize.id,
                                                b::command_events::kTerminate.id}));
    point->Unadvise(cookie);
    // After Unadvise nothing may still hold the sink, or a late release would touch a stack object
    // that is gone.
    EXPECT_EQ(sink.references, 0u);
  }
}

TEST_F(StandIns, MouseEventsCarryTheArgumentListAndTheServedObject) {
  testing::RecordingSink sink;
  ComRef<IDispatch> mouse = Create(b::kMouseControlProgId);
  ComRef<IConnectionPoint> point;
  DWORD cookie = Advise(mouse.get(), &sink, point);
  ASSERT_NE(cookie, 0u);

  std::shared_ptr<host::GraphicObject> house = host_.FindObject("house");
  host_.MouseClick(host::kRightButton, 30.5, 70.25, house);
  ASSERT_EQ(sink.events, std::vector<DISPID>{b::mouse_events::kMouseClick.id});
  ASSERT_EQ(sink.arguments.size(), 8u);
  const VARTYPE types[] = {VT_I2, VT_I2, VT_R8, VT_R8, VT_I8, VT_DISPATCH, VT_I4, VT_DISPATCH};
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // The types are compared first because iVal, dblVal and pdispVal share one union, whose fields
    // mean something only under the matching type.
    EXPECT_EQ(sink.arguments[i].type(), types[i]);
  }
  EXPECT_EQ(sink.arguments[0].get()->iVal, host::kRightButton);
  EXPECT_EQ(sink.arguments[2].get()->dblVal, 30.5);
  EXPECT_EQ(sink.arguments[3].get()->dblVal, 70.25);
  // Leads from the served object back to the host's own; equal pointers mean the very same house,
  // not a copy.
  EXPECT_EQ(ObjectTable::ModelOf(sink.arguments[7].get()->pdispVal), house);

  // Over empty space the last argument is none.
  host_.MouseMove(1, 1);
  // Still 8 and not 16: the sink keeps the arguments of its latest event only.
  ASSERT_EQ(sink.arguments.size(), 8u);
  EXPECT_EQ(sink.arguments[7].get()->pdispVal, nullptr);
  sink.arguments.clear();
  point->Unadvise(cookie);
}

TEST_F(StandIns, TheHighlighterMarksTheObjectsOfTheCollectionHandedIn) {
  ComRef<IDispatch> highlighter = Create(b::kHighlighterProgId);
  // A collection as the command makes one: enumerable graphic objects.
  std::vector<OwnedVariant> items;
  for (const char* id : {"house", "tree"}) {
    IDispatch* served = table_.Serve<ServedGraphicObject>(host_.FindObject(id));
    items.push_back(OwnedVariant::Object(served));
    // The variant keeps the object alive from here on; this gives back the reference that Serve
    // returned.
    served->Release();
  }
  auto* list = new ServedList(table_, std::move(items));
  ComRef<IDispatch> objects(list);
  IDispatch* given = objects.get();
  // The double `b` does not get in the way of the namespace alias `b` below: a name before `::` is
  // looked up without regard to variables.
  double a = 0, b = 0, c = 0;
  VARIANT_BOOL flag = VARIANT_TRUE;
  // One collection, three doubles and a boolean, all passed by reference, so the locals they point
  // to must outlive the call.
  VARIANT arguments[5];
  arguments[0].vt = VT_BYREF | VT_DISPATCH;
  arguments[0].ppdispVal = &given;
  for (int i = 1; i <= 3; ++i) arguments[i].vt = VT_BYREF | VT_R8;
  arguments[1].pdblVal = &a;
  arguments[2].pdblVal = &b;
  arguments[3].pdblVal = &c;
  arguments[4].vt = VT_BYREF | VT_BOOL;
  arguments[4].pboolVal = &flag;
  IDispatch* application = table_.Serve<ServedApplication>(host_.Application());
  VARIANT attached;
  attached.vt = VT_BYREF | VT_DISPATCH;
  attached.ppdispVal = &application;
  ASSERT_EQ(testing::Method(highlighter.get(), b::highlighter::kAttach.id, {attached}).status,
            S_OK);
  Answer answer = testing::Method(highlighter.get(), b::highlighter::kHighlight.id,
                                  std::vector<VARIANT>(arguments, arguments + 5));
  ASSERT_EQ(answer.status, S_OK) << answer.Description();
  // Vector equality also checks the order: house, then tree, as in the collection.
  EXPECT_EQ(host_.Highlighted(), (std::vector<std::shared_ptr<host::GraphicObject>>{
                                     host_.FindObject("house"), host_.FindObject("tree")}));
  // The variant held the address of this pointer, so the callee could have set it to null.
  if (application) application->Release();
}

}  // namespace
}  // namespace windows::test_host
