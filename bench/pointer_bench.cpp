// SPDX-License-Identifier: Apache-2.0
// A pointer move over a linked object, found by the host's hit test, and a
// tick of the hover timer on an object with 1, 10 and 1,000 links, on
// drawings of 1,000 and 1,000,000 objects read from files: the cost depends
// on the object under the pointer, never on the size of the drawing.
#include "bench_support.h"
#include "floors/grid.h"
#include "floors/plain_reader.h"
#include "floors/walks.h"
#include "tooltip/frm_tooltip.h"

namespace bench {

namespace {

// A move over an object with links asks the object whether it carries
// "_Hyperlinks", takes that set and reads its Count (3), sets the cursor
// (1) and writes the prompt (1).
constexpr std::uint64_t kMoveFewest = 5;

// A tick finds the default link in one pass: it fetches the link set (the
// presence question and the set: 2), reads its Count (1), enumerates it (1),
// reads the stored name of each link up to the default one (the default is
// the last of `links` here: `links`) and that link's Value (1).
std::uint64_t TickFewest(std::size_t links) { return 5 + links; }

// The linked objects SharedSession adds lie over one another at
// (-100, -100); the topmost, "links1000", is under these points.
constexpr double kMoveX1 = -95.0;
constexpr double kMoveX2 = -94.0;
constexpr double kMoveY = -95.0;

void MoveCommand(benchmark::State& state, std::size_t objects) {
  Session& session = SharedSession(objects);
  double x = kMoveX1;
  session.host.Calls().ResetCounts();
  session.host.MouseMove(x, kMoveY);
  const std::uint64_t calls = session.host.Calls().TotalCalls();
  if (session.host.CursorId() != 102) state.SkipWithError("the move did not show the link cursor");
  for (auto _ : state) {
    // Alternating positions: every move is a real move, which hides the
    // tooltip. The host finds the object under the pointer each time.
    x = x == kMoveX1 ? kMoveX2 : kMoveX1;
    session.host.MouseMove(x, kMoveY);
  }
  RecordCalls(state, calls, kMoveFewest);
  CheckQuiet(state, session);
}

// The floors' own drawing of the same file and their own grid over it.
floors::Drawing& PlainDrawing(std::size_t objects) {
  static std::map<std::size_t, floors::Drawing> drawings;
  auto [entry, added] = drawings.try_emplace(objects);
  if (added) entry->second = floors::ReadDrawing(SharedFile(objects));
  return entry->second;
}

void MoveFloor(benchmark::State& state, std::size_t objects) {
  const floors::Drawing& drawing = PlainDrawing(objects);
  const floors::Grid grid(drawing, drawing.sheets[0]);
  floors::Feedback feedback;
  double x = kMoveX1;
  for (auto _ : state) {
    x = x == kMoveX1 ? kMoveX2 : kMoveX1;
    floors::Move(drawing, x, kMoveY, grid.TopmostAt(x, kMoveY), feedback);
    benchmark::DoNotOptimize(feedback);
  }
  if (feedback.cursor != floors::kLinkCursor)
    state.SkipWithError("the floor did not find the links");
}

void TickCommand(benchmark::State& state, std::size_t objects, std::size_t links) {
  Session& session = SharedSession(objects);
  const std::string id = "links" + std::to_string(links);
  session.host.MouseMove(3.0, 3.0, session.Object(id));
  session.host.Calls().ResetCounts();
  session.host.Tick();
  const std::uint64_t calls = session.host.Calls().TotalCalls();
  const std::string expected = "link" + std::to_string(links);
  if (session.State().ToolTipForm->Label1().caption != expected) {
    state.SkipWithError("the tick did not show the default link's name");
  }
  for (auto _ : state) session.host.Tick();
  RecordCalls(state, calls, TickFewest(links));
  CheckQuiet(state, session);
}

void TickFloor(benchmark::State& state, std::size_t objects, std::size_t links) {
  floors::Drawing& drawing = PlainDrawing(objects);
  floors::Feedback feedback;
  feedback.current = floors::FindObject(drawing, "links" + std::to_string(links));
  for (auto _ : state) {
    floors::Tick(drawing, feedback);
    benchmark::DoNotOptimize(feedback);
  }
  if (feedback.tooltip != "link" + std::to_string(links)) {
    state.SkipWithError("the floor did not find the default link");
  }
}

}  // namespace

void RegisterPointerBenchmarks() {
  for (std::size_t objects : {1'000, 1'000'000}) {
    const std::string size = objects == 1'000 ? "1,000" : "1,000,000";
    RegisterPair(
        "Move", "move over a linked object, " + size + "-object drawing", "objects",
        static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { MoveCommand(state, objects); },
        [=](benchmark::State& state) { MoveFloor(state, objects); });
    for (std::size_t links : {1, 10, 1000}) {
      RegisterPair(
          objects == 1'000 ? "TickSmall" : "TickLarge",
          "tick on a linked object, " + size + "-object drawing", "links",
          static_cast<std::int64_t>(links),
          [=](benchmark::State& state) { TickCommand(state, objects, links); },
          [=](benchmark::State& state) { TickFloor(state, objects, links); });
    }
  }
}

}  // namespace bench
