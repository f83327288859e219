// SPDX-License-Identifier: Apache-2.0
// The adapter against the Windows test host's stand-ins for the host's
// controls and the maker's components: a command session's start and end
// through the command control's events, the pointer through the mouse
// control's, the highlighter and the error reporter, each reaching the
// substitute host's model as the command means it.
#include "windows/test_host/stand_ins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "substitute/host.h"
#include "windows/dispatch/controls.h"
#include "windows/dispatch/host_objects.h"
#include "windows/dispatch/maker_components.h"

namespace {

namespace cd = windows::dispatch;
namespace win = windows::test_host;
using platform::win32::ComRef;

// Runs the adapter's wrappers against served controls and components and checks the effect in the
// substitute host's model. Over joins the layers: the table serves a model component as an
// IDispatch, and the cache wraps that in the adapter type a test asks for. Calls then travel from
// wrapper to model, and events come back from the model to a handler connected to the wrapper. The
// context's callback captures the fixture, so it must not run once the fixture is gone.
class AdapterOverStandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    model.OpenDocument(TSQ_SOURCE_DIR "/examples/site-plan.tsq");
    context.run_pending = [this] { model.RunPending(); };
  }

  // The adapter `Adapter` over a stand-in served as `Served`.
  template <class Adapter, class Served, class Model, class... Args>
  std::shared_ptr<Adapter> Over(const std::shared_ptr<Model>& made, Args&&... args) {
    // Serve returns a pointer that already carries a reference. Adopt takes that one over, where a
    // plain ComRef would add another and keep the object alive for good.
    return cache->Wrap<Adapter>(
        ComRef<IDispatch>::Adopt(table.Serve<Served>(made, std::forward<Args>(args)...)));
  }

  // The members are destroyed from the bottom up: the cache goes before the table, and the table
  // before the model.
  substitute::Host model;
  win::ObjectTable table;
  win::StandInContext context;
  std::shared_ptr<cd::ObjectCache> cache = std::make_shared<cd::ObjectCache>();
};

// Handles the events of both controls and appends them to one string, so a single comparison
// checks which events came, how often and in what order.
class SessionLog : public host::CommandControlEvents, public host::MouseControlEvents {
 public:
  void Initialize() override { log += "Initialize;"; }
  void Activate() override { log += "Activate;"; }
  void Terminate() override { log += "Terminate;"; }
  void MouseMove(const host::MouseEventArgs& args) override {
    log += "MouseMove(" + std::to_string(args.button) + ");";
    objects.push_back(args.object);
  }
  void MouseClick(const host::MouseEventArgs& args) override {
    log += "MouseClick(" + std::to_string(args.button) + ");";
    objects.push_back(args.object);
  }
  std::string log;
  // Holds the object of each mouse event in order of arrival, including a null one, which the test
  // looks for.
  std::vector<std::shared_ptr<host::GraphicObject>> objects;
};

TEST_F(AdapterOverStandIns, ASessionStartsAndEndsThroughTheCommandControlsEvents) {
  auto control = Over<cd::CommandControlObject, win::ServedCommandControl>(
      model.Components().CreateCommandControl(), context);
  SessionLog session;
  auto connection = control->Connect(session);
  // The callback gives the new command to the control while StartCommand is running, and by its
  // return the log must hold Initialize and nothing else.
  model.StartCommand([&](std::shared_ptr<host::Command> command) {
    control->SetCommand(
        Over<cd::OpaqueObject, win::ServedCommand>(std::shared_ptr<host::Command>(command)));
  });
  EXPECT_EQ(session.log, "Initialize;");
  auto application = control->Application()->kelApplication();
  EXPECT_EQ(application->ActiveDocument()->FullName(),
            model.Application()->ActiveDocument()->FullName());

  control->SetDone(true);
  // Runs the model's pending work before the log is read, so a Terminate that was queued by
  // SetDone has been delivered by then.
  model.RunPending();
  EXPECT_EQ(session.log, "Initialize;Terminate;");
}

TEST_F(AdapterOverStandIns, ThePointerReachesTheMouseControlsHandlersWithTheObjectUnderIt) {
  auto mouse = Over<cd::MouseControlObject, win::ServedMouseControl>(
      model.Components().CreateMouseControl());
  SessionLog session;
  auto connection = mouse->Connect(session);
  auto target = model.Application()->ActiveDocument()->ActiveSheet()->GraphicObjects().front();
  // The centre of the target gives a position that fits the object passed with it. The move is
  // logged with button 0 and the right click with button 2.
  const auto [x, y] = model.CentreOf(target);
  model.MouseMove(x, y, target);
  model.MouseClick(host::kRightButton, x, y, target);
  EXPECT_EQ(session.log, "MouseMove(0);MouseClick(2);");
  ASSERT_EQ(session.objects.size(), 2u);
  for (const auto& object : session.objects) {
    ASSERT_NE(object, nullptr);
    // The event brings an adapter object while target is the model's own, so they cannot be
    // compared directly. ModelOf leads from the dispatch pointer back to the model object, and the
    // cast gives both sides the same pointer type.
    EXPECT_EQ(win::ObjectTable::ModelOf(cd::DispatchOf(object.get())),
              std::static_pointer_cast<host::Object>(target));
  }
}

TEST_F(AdapterOverStandIns, TheHighlighterMarksTheObjectsOfTheCommandsCollection) {
  auto application = Over<cd::ApplicationObject, win::ServedApplication>(model.Application());
  auto highlighter =
      Over<cd::HighlighterObject, win::ServedHighlighter>(model.Components().CreateHighlighter());
  // Attach may replace the pointer it is given, so it gets a copy and application stays as it was.
  std::shared_ptr<host::Application> attached = application;
  highlighter->Attach(attached);
  ASSERT_NE(attached, nullptr);
  // The list lives in the sheet's adapter, so the sheet is kept.
  auto sheet = attached->ActiveDocument()->ActiveSheet();
  const auto& objects = sheet->GraphicObjects();
  ASSERT_GE(objects.size(), 2u);
  // Taken in reverse of the sheet's order, so the comparison by index below also proves that the
  // order of the collection is kept.
  const std::vector<std::shared_ptr<host::GraphicObject>> chosen{objects[1], objects[0]};
  highlighter->Highlight(chosen, 0, 0, 0, true);
  const auto& marked = model.Highlighted();
  ASSERT_EQ(marked.size(), chosen.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    EXPECT_EQ(win::ObjectTable::ModelOf(cd::DispatchOf(chosen[i].get())),
              std::static_pointer_cast<host::Object>(marked[i]));
  }
  highlighter->Clear();
  EXPECT_TRUE(model.Highlighted().empty());
}

// The three numbers 12001, 438 and 48 differ, as do the texts, so two arguments swapped on the way
// would show up in the report.
TEST_F(AdapterOverStandIns, AReportReachesTheReporterWhole) {
  auto reporter = Over<cd::ErrorReporterObject, win::ServedErrorReporter>(
      model.Components().CreateErrorReporter());
  reporter->ReportError("KEL2D", "Ung\xC3\xBCltige Ebene", "kel.hlp", 12001, 438,
                        "MHyperlinks:FollowLink()", 48, 0, false);
  ASSERT_EQ(model.Reports().size(), 1u);
  const substitute::Report& report = model.Reports()[0];
  EXPECT_EQ(report.source, "KEL2D");
  EXPECT_EQ(report.description, "Ung\xC3\xBCltige Ebene");
  EXPECT_EQ(report.help_file, "kel.hlp");
  EXPECT_EQ(report.help_context, 12001);
  EXPECT_EQ(report.number, 438);
  EXPECT_EQ(report.label, "MHyperlinks:FollowLink()");
  EXPECT_EQ(report.style, 48);
}

}  // namespace
