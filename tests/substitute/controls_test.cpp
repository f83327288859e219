// SPDX-License-Identifier: Apache-2.0
// The host's controls and its event loop: command, mouse and popup-menu
// controls, timers, and failures escaping the command's handlers.
#include <gtest/gtest.h>

#include "host/error.h"
#include "substitute/host.h"
#include "substitute/tsq_file.h"
#include "support/drawing_folder.h"

namespace {

using namespace substitute;

// Drives one host through its controls, input calls and timers, and checks what reaches the
// handlers connected to it. The fixture registers a watcher and keeps a log; the command form
// writes into that same log, so one vector shows how the control's events interleave with the code
// that starts the command. Events are queued and drained by the host, which is why order is
// compared as a whole list. A connection is kept in a local for as long as its handler has to hear
// events.
HostOptions QuietOptions() {
  HostOptions options;
  options.print_reports = false;
  return options;
}

// Flattens each notification to one string, so a test can compare order and arguments together.
struct Watcher : HostObserver {
  std::vector<std::string> events;
  void HandlerFailed(const std::string& event, const std::string& what) override {
    events.push_back("failed " + event + ": " + what);
  }
  void CursorChanged(const std::string& file, std::int32_t id) override {
    events.push_back("cursor " + file + " " + std::to_string(id));
  }
  void MenuShown(const Menu& menu, std::int32_t chosen) override {
    events.push_back("menu of " + std::to_string(menu.items.size()) + " chose " +
                     std::to_string(chosen));
  }
  void CommandEnded() override { events.push_back("ended"); }
};

// A command form's handlers that log what the control raises and can act.
struct Form : host::CommandControlEvents {
  // Borrowed from the fixture; the handlers use it unchecked, so Start fills it before connecting.
  std::vector<std::string>* log = nullptr;
  std::shared_ptr<host::CommandControl> control;
  bool done_in_initialize = false;
  bool throw_in_activate = false;
  void Initialize() override {
    log->push_back("Initialize");
    if (done_in_initialize) {
      // Called from inside a handler: "Initialize returns" must still come before "Terminate",
      // which shows that ending is queued and not nested.
      control->SetDone(true);
      control->SetDone(true);  // a second request changes nothing
      log->push_back("Initialize returns");
    }
  }
  void Activate() override {
    log->push_back("Activate");
    if (throw_in_activate) throw host::Error(5, "test", "boom");
  }
  void Terminate() override { log->push_back("Terminate"); }
};

class Controls : public ::testing::Test {
 protected:
  Controls() { host.AddObserver(&watcher); }
  // The watcher is declared after the host and so destroyed before it; the host must let go of its
  // address first.
  ~Controls() override { host.RemoveObserver(&watcher); }

  // Starts a command on a new command control with `form` connected.
  host::ConnectionPtr Start(Form& form) {
    // Both fields are set before Connect, because the handlers dereference them as soon as an
    // event is raised.
    form.log = &log;
    form.control = host.Components().CreateCommandControl();
    host::ConnectionPtr connection = form.control->Connect(form);
    host.StartCommand([&](std::shared_ptr<host::Command> command) {
      form.control->SetCommand(command);
      // Logged right after SetCommand, so an Initialize raised inside that call would show up
      // ahead of this entry.
      log.push_back("SetCommand returned");
    });
    return connection;
  }

  Host host{QuietOptions()};
  Watcher watcher;
  std::vector<std::string> log;
};

TEST_F(Controls, InitializeIsQueuedUntilTheStartingHandlerReturns) {
  Form form;
  auto connection = Start(form);
  // Both entries are there without a call to RunPending: StartCommand drains the queue before it
  // returns.
  EXPECT_EQ(log, (std::vector<std::string>{"SetCommand returned", "Initialize"}));
  EXPECT_TRUE(host.CommandRunning());
}

TEST_F(Controls, TerminateIsQueuedAfterDoneAndRaisedOnce) {
  Form form;
  form.done_in_initialize = true;
  auto connection = Start(form);
  EXPECT_EQ(log, (std::vector<std::string>{"SetCommand returned", "Initialize",
                                           "Initialize returns", "Terminate"}));
  EXPECT_FALSE(host.CommandRunning());
  // A request after the end must queue nothing. RunPending gives a wrongly queued second Terminate
  // the chance to show itself before the counts are taken.
  form.control->SetDone(true);
  host.RunPending();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Terminate"), 1);
  EXPECT_EQ(std::count(watcher.events.begin(), watcher.events.end(), "ended"), 1);
}

TEST_F(Controls, TheControlGivesTheApplicationOnlyOnceACommandIsAttached) {
  auto control = host.Components().CreateCommandControl();
  try {
    control->Application();
    FAIL() << "no error";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), 91);
  }
  Form form;
  auto connection = Start(form);
  // Compares pointers, so it has to be the host's own application object and not merely an equal
  // one.
  EXPECT_EQ(form.control->Application()->kelApplication(), host.Application());
}

TEST_F(Controls, AFailureEscapingAHandlerIsCaughtAndReported) {
  Form form;
  form.throw_in_activate = true;
  auto connection = Start(form);
  // Starting raised only Initialize, so the throwing Activate is first reached here. The exception
  // must stop inside the host, and the command goes on running.
  host.ReactivateCommand();
  EXPECT_EQ(log.back(), "Activate");
  EXPECT_EQ(watcher.events.back(), "failed Activate: error 5: boom");
  EXPECT_TRUE(host.CommandRunning());
}

// Keeps copies of the arguments so they can be compared after the events are over.
struct Pointer : host::MouseControlEvents {
  std::vector<host::MouseEventArgs> moves;
  std::vector<host::MouseEventArgs> clicks;
  void MouseMove(const host::MouseEventArgs& args) override { moves.push_back(args); }
  void MouseClick(const host::MouseEventArgs& args) override { clicks.push_back(args); }
};

TEST_F(Controls, MouseEventsCarryPositionButtonObjectAndARisingStamp) {
  testing_support::DrawingFolder folder;
  model::Drawing drawing;
  model::SheetModel& sheet = model::AddSheet(drawing, "S");
  model::AddLayer(sheet, "0");
  model::AddObject(sheet, "box", model::Shape::kRect, {0, 0, 10, 10}, "0");
  WriteTsqFile(drawing, folder.PathOf("d.tsq"));
  host.OpenDocument(folder.PathOf("d.tsq"));

  auto mouse = host.Components().CreateMouseControl();
  Pointer pointer;
  auto connection = mouse->Connect(pointer);
  // The box covers 0 to 10 both ways: (5, 5) hits it, while (50, 50) misses and must give a null
  // object.
  host.MouseMove(5, 5);
  host.MouseMove(50, 50);
  host.MouseClick(host::kRightButton, 2, 3);
  ASSERT_EQ(pointer.moves.size(), 2u);
  ASSERT_EQ(pointer.clicks.size(), 1u);
  EXPECT_EQ(pointer.moves[0].object, host.FindObject("box"));
  EXPECT_EQ(pointer.moves[1].object, nullptr);
  EXPECT_EQ(pointer.clicks[0].button, host::kRightButton);
  EXPECT_EQ(pointer.clicks[0].x, 2);
  EXPECT_EQ(pointer.clicks[0].y, 3);
  EXPECT_EQ(pointer.clicks[0].view, host.ActiveWindow());
  // The stamps rise strictly across moves and clicks alike, so events of different kinds can be
  // put in order.
  EXPECT_LT(pointer.moves[0].stamp, pointer.moves[1].stamp);
  EXPECT_LT(pointer.moves[1].stamp, pointer.clicks[0].stamp);

  // The test makes no such file; the path and id come back in the notification just as given.
  mouse->SetMouseCursor("/res/tsqHyperLinks_en.txt", 102);
  EXPECT_EQ(host.CursorId(), 102);
  EXPECT_EQ(watcher.events.back(), "cursor /res/tsqHyperLinks_en.txt 102");

  // Releasing the connection disconnects the pointer, so the next move leaves the count at two.
  connection.reset();
  host.MouseMove(5, 5);
  EXPECT_EQ(pointer.moves.size(), 2u);
}

// Texts of a resource file, by id.
struct FakeLibrary : platform::ResourceLibrary {
  std::optional<std::string> String(std::int32_t id) const override {
    // The one known id; any other gives no text, which the menu shows as an empty caption.
    if (id == 46040) return "Add link";
    return std::nullopt;
  }
  std::optional<std::string> CursorFile(std::int32_t) const override { return std::nullopt; }
};
struct FakeLoader : platform::ResourceLoader {
  std::vector<std::string> loaded;
  std::shared_ptr<platform::ResourceLibrary> Load(const std::string& path) override {
    loaded.push_back(path);
    return std::make_shared<FakeLibrary>();
  }
};

TEST_F(Controls, PopupMenuBuildsItemsShowsThemModallyAndAnswersCaptions) {
  FakeLoader loader;
  host.SetResourceLoader(&loader);
  auto menu = host.Components().CreatePopupMenuControl();
  menu->SetResourceFile("/res/lang.txt");
  menu->NewMenu(101);
  // The third argument picks a text from the resource file; with kMenuCaptionText the caption is
  // the fourth argument instead.
  menu->AddItem(host::kMenuItemNormal, 11, 46040, "");
  menu->AddItem(host::kMenuItemGrayed, 12, 46099, "");  // the file lacks this id
  menu->AddItem(host::kMenuItemSeparator, 9, host::kMenuCaptionText, "");
  menu->AddItem(host::kMenuItemNormal, 100, host::kMenuCaptionText, "site");

  EXPECT_EQ(menu->ShowMenu(256, 1, 2), 0) << "no chooser: dismissed";
  std::vector<std::string> texts;
  host.SetMenuChooser([&](const Menu& shown) {
    texts.clear();
    for (const auto& item : shown.items) texts.push_back(item.text);
    return 100;
  });
  EXPECT_EQ(menu->ShowMenu(256, 1, 2), 100);
  EXPECT_EQ(texts, (std::vector<std::string>{"Add link", "", "", "site"}));
  // One load serves both captions looked up by id and both showings of the menu.
  EXPECT_EQ(loader.loaded, std::vector<std::string>{"/res/lang.txt"});
  EXPECT_EQ(menu->ItemText(100, 0), "site");
  EXPECT_EQ(menu->ItemText(11, 0), "Add link");
  EXPECT_EQ(watcher.events.back(), "menu of 4 chose 100");

  // Choosing what cannot be chosen dismisses the menu.
  for (std::int32_t id : {12, 9, 77}) {
    // 12 is the grayed item, 9 the separator and 77 no item at all; each answer is turned into 0.
    host.SetMenuChooser([id](const Menu&) { return id; });
    EXPECT_EQ(menu->ShowMenu(256, 0, 0), 0) << id;
  }
  try {
    menu->ItemText(77, 0);
    FAIL() << "no error";
  } catch (const host::Error& error) {
    EXPECT_EQ(error.Number(), host::kErrInvalidCall);
  }
  // The same menu id again still drops the old items, so item 100, which had a text above, is now
  // unknown.
  menu->NewMenu(101);
  EXPECT_THROW(menu->ItemText(100, 0), host::Error) << "a new menu starts empty";
}

TEST_F(Controls, TickFiresEnabledTimersOnceInCreationOrderSkippingOnesDestroyed) {
  std::vector<std::string> ticks;
  // Declared ahead of the first timer so that its callback can destroy this one in the middle of a
  // tick.
  std::unique_ptr<platform::Timer> second;
  auto first = host.Timers().CreateTimer([&] {
    ticks.push_back("first");
    second.reset();  // destroyed before its turn
  });
  second = host.Timers().CreateTimer([&] { ticks.push_back("second"); });
  auto third = host.Timers().CreateTimer([&] { ticks.push_back("third"); });
  auto idle = host.Timers().CreateTimer([&] { ticks.push_back("idle"); });
  for (auto* timer : {first.get(), second.get(), third.get()}) {
    timer->SetInterval(700);
    timer->SetEnabled(true);
  }
  idle->SetEnabled(true);  // interval 0: never fires
  host.Post([&] { ticks.push_back("pending"); });
  // One tick fires the timers without waiting out their 700, then runs the posted call, though
  // that was posted before the tick.
  host.Tick();
  EXPECT_EQ(ticks, (std::vector<std::string>{"first", "third", "pending"}));
}

}  // namespace
