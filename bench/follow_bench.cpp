// SPDX-License-Identifier: Apache-2.0
// Following a link of an object to a drawing of 10,000 and 100,000 objects
// read from its file: a drawing link, which opens the drawing and shows the
// sheet its entry names, and a symbol link, which opens the symbol file.
// Each run starts from a new session, which does not have the target open,
// so the host reads the file as a user's click makes it do.
#include <memory>

#include "bench_support.h"
#include "floors/plain_reader.h"
#include "floors/walks.h"
#include "host/variant.h"
#include "navigation/follow_link.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace {

constexpr const char* kShownSheet = "Details";

// The target drawing: the generated sheet "Plan", then the sheet a drawing
// link shows, second so that finding it reads two names.
const std::string& TargetDrawing(std::size_t objects) {
  return DrawingFile("follow-drawing-" + std::to_string(objects), [=] {
    SheetLayout layout;
    layout.objects = objects;
    model::Drawing drawing = MakeDrawing(layout);
    model::SheetModel& details = model::AddSheet(drawing, kShownSheet);
    model::AddLayer(details, "0");
    model::AddObject(details, "d1", model::Shape::kRect, {0, 0, 1, 1}, "0");
    return drawing;
  });
}

const std::string& TargetSymbol(std::size_t objects) {
  return DrawingFile(
      "follow-symbol-" + std::to_string(objects),
      [=] {
        SheetLayout layout;
        layout.objects = objects;
        model::Drawing drawing = MakeDrawing(layout);
        drawing.kind = model::Kind::kSymbol;
        return drawing;
      },
      ".sym");
}

std::string DrawingLink(std::size_t objects) { return "file://" + TargetDrawing(objects); }
std::string SymbolLink(std::size_t objects) { return "file://" + TargetSymbol(objects); }

// The session's drawing: a small sheet and the object "linker", whose links
// lead to both targets, with the drawing link's sheet entry.
const std::string& SessionDrawing(std::size_t objects) {
  return DrawingFile("follow-session-" + std::to_string(objects), [=] {
    SheetLayout layout;
    layout.objects = 100;
    model::Drawing drawing = MakeDrawing(layout);
    model::ObjectModel& linker =
        model::AddObject(*drawing.sheets[0], "linker", model::Shape::kRect, {-10, -10, 5, 5}, "0");
    model::AttributeSetModel& links = model::AddAttributeSet(linker, "_Hyperlinks");
    model::AddAttribute(links, "plan<DEFAULT>", host::kTextAttributeType, DrawingLink(objects));
    model::AddAttribute(links, "symbol", host::kTextAttributeType, SymbolLink(objects));
    model::AttributeSetModel& entries = model::AddAttributeSet(linker, "_TSQTarget");
    model::AddAttribute(entries, DrawingLink(objects), host::kTextAttributeType,
                        DrawingLink(objects) + "!" + kShownSheet);
    return drawing;
  });
}

// The drawing link: the object's set collection, the entry set, its list,
// the entry's name and value (5); whether the target is the session's
// drawing (1); the documents, the open, the sheets (3); the names of the
// sheets up to the shown one (2) and its activation (1); ending the
// command (1), which the host carries out after the click.
constexpr std::uint64_t kDrawingFewest = 13;
// The symbol link: whether it is the session's drawing, the documents, the
// open (3); ending the command (1).
constexpr std::uint64_t kSymbolFewest = 4;

void FollowCommand(benchmark::State& state, std::size_t objects, bool drawing) {
  const std::string target = drawing ? DrawingLink(objects) : SymbolLink(objects);
  std::uint64_t calls = 0;
  bool shown = false;
  bool quiet = true;
  std::string problem;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(Session::FromFile{SessionDrawing(objects)});
    session->Start();
    session->State().CurrentObject = session->Object("linker");
    session->host.Calls().ResetCounts();
    state.ResumeTiming();
    navigation::FollowLink(session->library, target);
    state.PauseTiming();
    calls = session->host.Calls().TotalCalls();
    auto active = session->host.ActiveDocument();
    shown = active && !host::SameObject(active, session->document) &&
            (!drawing || active->ActiveSheet()->Name() == kShownSheet);
    quiet = session->Problems() == 0;
    if (!quiet) problem = session->FirstProblem();
    session.reset();
    state.ResumeTiming();
    if (!shown || !quiet) break;
  }
  if (!shown) state.SkipWithError("following the link did not show its target");
  if (!quiet) state.SkipWithError(problem.c_str());
  RecordCalls(state, calls, drawing ? kDrawingFewest : kSymbolFewest);
}

// The same on the model: the entry's value found by the target, split into
// path and sheet, the path compared with the session's own, the file read,
// the sheet found by name and made active.
void FollowFloor(benchmark::State& state, std::size_t objects, bool drawing) {
  const std::string target = drawing ? DrawingLink(objects) : SymbolLink(objects);
  floors::Drawing session = floors::ReadDrawing(SessionDrawing(objects));
  const std::string own = SessionDrawing(objects);
  const floors::Object& linker = *floors::FindObject(session, "linker");
  bool shown = false;
  for (auto _ : state) {
    auto opened = std::make_unique<floors::Drawing>();
    shown = floors::Follow(session, linker, target, own, *opened) &&
            (!drawing || opened->sheets[opened->active_sheet].name == kShownSheet);
    state.PauseTiming();
    opened.reset();
    state.ResumeTiming();
  }
  if (!shown) state.SkipWithError("the floor did not show the target");
}

}  // namespace

void RegisterFollowBenchmarks() {
  for (std::size_t objects : {10'000, 100'000}) {
    const auto work = static_cast<std::int64_t>(objects);
    RegisterPair(
        "FollowDrawing", "follow a drawing link (opens it, shows a sheet)", "objects", work,
        [=](benchmark::State& state) { FollowCommand(state, objects, true); },
        [=](benchmark::State& state) { FollowFloor(state, objects, true); },
        FixedIterations(objects));
    RegisterPair(
        "FollowSymbol", "follow a symbol link (opens the file)", "objects", work,
        [=](benchmark::State& state) { FollowCommand(state, objects, false); },
        [=](benchmark::State& state) { FollowFloor(state, objects, false); },
        FixedIterations(objects));
  }
}

}  // namespace bench
