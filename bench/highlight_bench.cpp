// Highlighting the linked objects of a sheet of 10,000, 100,000 and
// 1,000,000 objects read from a file (every tenth linked, every hundredth
// on a hidden layer): the first walk of a session, which gives every
// object without links its empty link set, and a later walk, which
// changes nothing.
#include <memory>

#include "bench_support.h"
#include "direct.h"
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
  std::vector<const model::ObjectModel*> marked;
  std::vector<const model::ObjectModel*> highlighted;
  std::uint64_t expected = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<model::Drawing>(substitute::ReadTsqFile(SheetFile(objects)));
    model::SheetModel& sheet = *drawing->sheets[0];
    expected = Count(sheet).linked_displayed;
    state.ResumeTiming();
    direct::Highlight(sheet, marked, highlighted);
    benchmark::DoNotOptimize(highlighted.data());
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  if (highlighted.size() != expected) {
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
  model::SheetModel& sheet = *session.Drawing().sheets[0];
  std::vector<const model::ObjectModel*> marked;
  std::vector<const model::ObjectModel*> highlighted;
  direct::Highlight(sheet, marked, highlighted);
  for (auto _ : state) {
    direct::Highlight(sheet, marked, highlighted);
    benchmark::DoNotOptimize(highlighted.data());
  }
  if (highlighted.size() != Count(sheet).linked_displayed) {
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
