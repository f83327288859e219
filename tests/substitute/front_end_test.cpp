// SPDX-License-Identifier: Apache-2.0
// What a front end asks of the host besides the command's own calls: the
// unsaved-changes flag, cancelling the running command, the zoom of a
// document's window and the model behind a graphic object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/error.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;
using testing_support::DrawingFolder;

// Checks the calls that a program around the host makes for itself: whether a drawing has changed,
// ending the running command, sizing the window and reaching the model behind a host object. The
// fixture opens a drawing whose box already carries an attribute set and listens for changes of
// the modified flag. Tests edit through the box's attribute sets and then compare three views of
// the same edit: the flag, the running count of changes and the notifications. Closing a document
// makes the fixture's box useless, so a test that reopens one fetches what it needs again.
HostOptions QuietOptions() {
  HostOptions options;
  options.print_reports = false;
  return options;
}

// The box comes with a set and an attribute, so that removing, overwriting and adding a duplicate
// each have something to work on.
model::Drawing OneBox() {
  model::Drawing drawing;
  model::SheetModel& plan = model::AddSheet(drawing, "Plan");
  model::AddLayer(plan, "0");
  model::ObjectModel& box = model::AddObject(plan, "box", model::Shape::kRect, {0, 0, 10, 10}, "0");
  model::AttributeSetModel& set = model::AddAttributeSet(box, "_Hyperlinks");
  model::AddAttribute(set, "a<DEFAULT>", 8, host::Variant(std::string("http://a")));
  return drawing;
}

struct ModifiedLog : HostObserver {
  std::vector<std::string> events;
  void ModifiedChanged(const std::string& full_name, bool modified) override {
    events.push_back(full_name + (modified ? " modified" : " saved"));
  }
};

class FrontEnd : public ::testing::Test {
 protected:
  FrontEnd() {
    path = folder.PathOf("a.tsq");
    WriteTsqFile(OneBox(), path);
    // Registered before the document is opened, so a notification raised by opening would be in
    // the log as well.
    host.AddObserver(&log);
    document = host.OpenDocument(path);
    box = host.FindObject("box");
  }
  // The log is destroyed before the host, being declared after it, so it must be unregistered
  // here.
  ~FrontEnd() override { host.RemoveObserver(&log); }

  DrawingFolder folder;
  std::string path;
  Host host{QuietOptions()};
  ModifiedLog log;
  std::shared_ptr<host::Document> document;
  std::shared_ptr<host::GraphicObject> box;
};

TEST_F(FrontEnd, ReadingLeavesADrawingUnmodified) {
  auto set = box->AttributeSets("_Hyperlinks");
  EXPECT_EQ(set->Count(), 1);
  // Items are counted from 1: with a count of 1, Item(1) is the only one.
  EXPECT_EQ(set->Item(1)->Value(), host::Variant(std::string("http://a")));
  EXPECT_TRUE(box->IsAttributeSetPresent("_Hyperlinks"));
  EXPECT_FALSE(host.IsModified(document));
  EXPECT_EQ(host.ChangesOf(document), 0u);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(FrontEnd, EveryKindOfChangeMarksTheDrawingAndSavingClearsTheMark) {
  using Change = void (*)(host::GraphicObject&);
  // Each entry makes exactly one change, so the count must be 1 afterwards; looking up a set by
  // name on the way does not count.
  const std::vector<std::pair<const char*, Change>> changes = {
      {"set added", [](host::GraphicObject& o) { o.AttributeSets()->Add("_TSQTarget"); }},
      {"set removed", [](host::GraphicObject& o) { o.AttributeSets()->Remove("_Hyperlinks"); }},
      {"attribute added",
       [](host::GraphicObject& o) { o.AttributeSets("_Hyperlinks")->Add("b", 8); }},
      {"attribute removed",
       [](host::GraphicObject& o) { o.AttributeSets("_Hyperlinks")->Remove("a<DEFAULT>"); }},
      {"value set",
       [](host::GraphicObject& o) {
         o.AttributeSets("_Hyperlinks")->Item(1)->SetValue(host::Variant(std::string("x")));
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // The round before saved its change, possibly the removal of the set that this one needs. The
    // file is written afresh, and the document is closed first because opening an open one returns
    // it unchanged.
    WriteTsqFile(OneBox(), path);
    ASSERT_TRUE(host.CloseDocument(document));
    document = host.OpenDocument(path);
    box = host.FindObject("box");
    log.events.clear();

    change(*box);
    EXPECT_TRUE(host.IsModified(document));
    // A reopened document counts from zero again, so earlier rounds do not add to this.
    EXPECT_EQ(host.ChangesOf(document), 1u);
    host.SaveDocument(document);
    EXPECT_FALSE(host.IsModified(document));
    // Saving clears the mark, not the count a front end compares.
    EXPECT_EQ(host.ChangesOf(document), 1u);
    EXPECT_EQ(log.events, (std::vector<std::string>{path + " modified", path + " saved"}));
  }
}

TEST_F(FrontEnd, ObserversHearOfTheFirstChangeOnly) {
  auto set = box->AttributeSets("_Hyperlinks");
  set->Add("b", 8);
  set->Add("c", 8);
  EXPECT_EQ(log.events, (std::vector<std::string>{path + " modified"}));
  // Every change is counted, though only the first is told.
  EXPECT_EQ(host.ChangesOf(document), 2u);
  // Saving an unchanged drawing says nothing about changes.
  host.SaveDocument(document);
  // The flag is already clear at this second save, so the log gets no second "saved" entry.
  host.SaveDocument(document);
  EXPECT_EQ(log.events, (std::vector<std::string>{path + " modified", path + " saved"}));
}

TEST_F(FrontEnd, ARefusedChangeLeavesTheDrawingUnmodified) {
  // A duplicate set and an unknown attribute are both refused, and a refusal must leave no mark
  // behind.
  EXPECT_THROW(box->AttributeSets()->Add("_Hyperlinks"), host::Error);
  EXPECT_THROW(box->AttributeSets("_Hyperlinks")->Remove("none"), host::Error);
  EXPECT_FALSE(host.IsModified(document));
}

TEST_F(FrontEnd, AReopenedDrawingStartsUnmodified) {
  // Never saved, so closing drops the change and the reopened drawing is the one on disk.
  box->AttributeSets("_Hyperlinks")->Add("b", 8);
  ASSERT_TRUE(host.CloseDocument(document));
  document = host.OpenDocument(path);
  EXPECT_FALSE(host.IsModified(document));
  EXPECT_THROW(host.IsModified(nullptr), host::Error);
}

struct Ending : host::CommandControlEvents {
  std::vector<std::string> log;
  void Initialize() override { log.push_back("Initialize"); }
  void Activate() override {}
  void Terminate() override { log.push_back("Terminate"); }
};

TEST_F(FrontEnd, CancellingEndsTheRunningCommandThroughItsControl) {
  Ending form;
  auto control = host.Components().CreateCommandControl();
  auto connection = control->Connect(form);
  host.StartCommand([&](std::shared_ptr<host::Command> command) { control->SetCommand(command); });
  ASSERT_TRUE(host.CommandRunning());
  // Counting starts afresh here, so the check below sees only what cancelling does.
  host.Calls().ResetCounts();

  host.CancelCommand();
  EXPECT_FALSE(host.CommandRunning());
  // Terminate has already been raised when CancelCommand returns; no further call is needed to
  // drain the queue.
  EXPECT_EQ(form.log, (std::vector<std::string>{"Initialize", "Terminate"}));
  // The host's own request is no call of the command, so no fault can hit it.
  EXPECT_EQ(host.Calls().Calls("CommandControl.SetDone"), 0u);

  // Nothing runs: cancelling twice, or with no command, does nothing.
  host.CancelCommand();
  EXPECT_EQ(form.log.size(), 2u);
}

TEST_F(FrontEnd, TheWindowCommandFitsTheWindowSizeTheFrontEndGives) {
  // The box is 10 x 10: a 1000 x 750 window fits it at 75.
  auto window = host.ActiveWindow();
  window->WindowCommand();
  EXPECT_EQ(host.ActiveZoomFactor(), 75.0);
  host.SetWindowSize(400, 300);
  window->WindowCommand();
  // 400 / 10 = 40 and 300 / 10 = 30, so the height limits the fit; at 200 x 600 it is the width,
  // with 200 / 10 = 20.
  EXPECT_EQ(host.ActiveZoomFactor(), 30.0);
  host.SetWindowSize(200, 600);
  window->WindowCommand();
  EXPECT_EQ(host.ActiveZoomFactor(), 20.0);
  // Sizes that are none leave the last one.
  host.SetWindowSize(0, 300);
  // A size is taken whole or not at all: had the width of 400 been kept beside the old height of
  // 600, the fit would be 40 and not 20.
  host.SetWindowSize(400, std::nan(""));
  window->WindowCommand();
  EXPECT_EQ(host.ActiveZoomFactor(), 20.0);
}

TEST_F(FrontEnd, ZoomAndModelAreThoseOfTheDocumentAsked) {
  const std::string other = folder.PathOf("b.tsq");
  WriteTsqFile(OneBox(), other);
  auto first_window = host.ActiveWindow();
  auto second = host.OpenDocument(other);
  // The second document is active by now, yet the zoom goes to the window's own document and
  // leaves the other at 1.
  first_window->SetZoomFactor(4.0);
  EXPECT_EQ(host.ZoomFactorOf(document), 4.0);
  EXPECT_EQ(host.ZoomFactorOf(second), 1.0);

  const model::ObjectModel* model = host.ModelOf(box);
  ASSERT_NE(model, nullptr);
  // Compares addresses: the host hands out the live model object and not a copy.
  EXPECT_EQ(model, host.DrawingOf(document).sheets[0]->objects[0].get());
  EXPECT_EQ(host.ModelOf(nullptr), nullptr);
  ASSERT_TRUE(host.CloseDocument(document));
  // After the close the answer is null, so a front end has to ask again and not hold on to the
  // earlier raw pointer.
  EXPECT_EQ(host.ModelOf(box), nullptr);
}

}  // namespace
