// SPDX-License-Identifier: Apache-2.0
// Highlighting the linked objects of a sheet of 10,000, 100,000 and
// 1,000,000 objects read from a file (every tenth linked, every hundredth
// on a hidden layer): the first walk of a session, which gives every
// object without links its empty link set, and a later walk, which
// changes nothing.
#include <memory>

#include "bench_support.h"
#include "floors/plain_reader.h"
#include "floors/walks.h"
#include "highlight/highlight.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace {

struct SheetCounts {
  std::uint64_t objects = 0;
  std::uint64_t linked = 0;            // with at least one link
  std::uint64_t linked_displayed = 0;  // of those, on a displayed layer
};

SheetCounts Count(const model::SheetModel& sheet) {
  SheetCounts counts;
  for (const auto& object : sheet.objects) {
    ++counts.objects;
    const model::AttributeSetModel* set = object->attribute_sets.Find("_Hyperlinks");
    if (set == nullptr || set->attributes.empty()) continue;
    ++counts.linked;
    const model::LayerModel* layer = sheet.layers.Find(object->layer);
    counts.linked_displayed += layer != nullptr && layer->displayed;
  }
  return counts;
}

// Clearing the marks, the sheet's GraphicObjects, one Highlight and one
// Refresh (4); for every object the link-set fetch, then the presence
// question, the set and its Count (3); for a linked object also its Layer,
// the sheet's layer table and the query (3). The fetch is the presence
// question and the set (2) for an object that has one; an object without
// is asked for the two old sets too and gets a new one: the three presence
// questions, its sets and the new set (5).
std::uint64_t LaterFewest(const SheetCounts& counts) {
  return 4 + 5 * counts.objects + 3 * counts.linked;
}
std::uint64_t FirstFewest(const SheetCounts& counts) {
  return LaterFewest(counts) + 3 * (counts.objects - counts.linked);
}

const std::string& SheetFile(std::size_t objects) {
  return DrawingFile("highlight-" + std::to_string(objects), [=] {
    SheetLayout layout;
    layout.objects = objects;
    return MakeDrawing(layout);
  });
}

void FirstCommand(benchmark::State& state, std::size_t objects) {
  std::uint64_t calls = 0;
  SheetCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(Session::FromFile{SheetFile(objects)});
    session->Start();
    counts = Count(*session->Drawing().sheets[0]);
    session->host.Calls().ResetCounts();
    state.ResumeTiming();
    highlight::ShowHyperlinks(session->library);
    state.PauseTiming();
    calls = session->host.Calls().TotalCalls();
    if (session->host.Highlighted().size() != counts.linked_displayed) {
      state.SkipWithError("highlighting marked other objects than the linked ones");
    }
    const bool quiet = CheckQuiet(state, *session);
    session.reset();
    state.ResumeTiming();
    if (!quiet) break;
  }
  RecordCalls(state, calls, FirstFewest(counts));
}

void FirstFloor(benchmark::State& state, std::size_t objects) {
  std::vector<std::uint32_t> marked;
  const std::uint64_t expected =
      Count(*substitute::ReadTsqFile(SheetFile(objects)).sheets[0]).linked_displayed;
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<floors::Drawing>(floors::ReadDrawing(SheetFile(objects)));
    state.ResumeTiming();
    floors::Highlight(*drawing, drawing->sheets[0], marked);
    benchmark::DoNotOptimize(marked.data());
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  if (marked.size() != expected) {
    state.SkipWithError("the floor marked other objects than the linked ones");
  }
}

// One started session per size, read from the file and highlighted once.
Session& WalkedSession(std::size_t objects) {
  static std::map<std::size_t, std::unique_ptr<Session>> sessions;
  std::unique_ptr<Session>& session = sessions[objects];
  if (!session) {
    session = std::make_unique<Session>(Session::FromFile{SheetFile(objects)});
    session->Start();
    highlight::ShowHyperlinks(session->library);
  }
  return *session;
}

void LaterCommand(benchmark::State& state, std::size_t objects) {
  Session& session = WalkedSession(objects);
  const SheetCounts counts = Count(*session.Drawing().sheets[0]);
  session.host.Calls().ResetCounts();
  highlight::ShowHyperlinks(session.library);
  const std::uint64_t calls = session.host.Calls().TotalCalls();
  if (session.host.Highlighted().size() != counts.linked_displayed) {
    state.SkipWithError("highlighting marked other objects than the linked ones");
  }
  for (auto _ : state) highlight::ShowHyperlinks(session.library);
  RecordCalls(state, calls, LaterFewest(counts));
  CheckQuiet(state, session);
}

void LaterFloor(benchmark::State& state, std::size_t objects) {
  Session& session = WalkedSession(objects);
  floors::Drawing drawing = floors::ReadDrawing(SheetFile(objects));
  std::vector<std::uint32_t> marked;
  floors::Highlight(drawing, drawing.sheets[0], marked);
  for (auto _ : state) {
    floors::Highlight(drawing, drawing.sheets[0], marked);
    benchmark::DoNotOptimize(marked.data());
  }
  if (marked.size() != Count(*session.Drawing().sheets[0]).linked_displayed) {
    state.SkipWithError("the floor marked other objects than the linked ones");
  }
}

}  // namespace

void RegisterHighlightBenchmarks() {
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "HighlightFirst", "first highlighting of a sheet", "objects",
        static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { FirstCommand(state, objects); },
        [=](benchmark::State& state) { FirstFloor(state, objects); }, FixedIterations(objects));
  }
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Highlight", "later highlighting of a sheet", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { LaterCommand(state, objects); },
        [=](benchmark::State& state) { LaterFloor(state, objects); });
  }
}

}  // namespace bench
