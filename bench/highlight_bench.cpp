// Highlighting the linked objects of a sheet of 10,000, 100,000 and
// 1,000,000 objects (every tenth linked, every hundredth on a hidden
// layer). Measured once every object carries its link set, as after the
// first highlighting of a session: the walk then changes nothing.
#include "bench_support.h"
#include "direct.h"
#include "highlight/highlight.h"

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
// Refresh (4); for every object the link-set fetch (the presence question
// and the set: 2), the presence question, the set and its Count (3); for a
// linked object also its Layer, the sheet's layer table and the query (3).
std::uint64_t HighlightFewest(const SheetCounts& counts) {
  return 4 + 5 * counts.objects + 3 * counts.linked;
}

void HighlightCommand(benchmark::State& state, std::size_t objects) {
  Session& session = SharedSession(objects);
  // The first walk gives every object its link set.
  highlight::ShowHyperlinks(session.library);
  const SheetCounts counts = Count(*session.Drawing().sheets[0]);
  session.host.Calls().ResetCounts();
  highlight::ShowHyperlinks(session.library);
  const std::uint64_t calls = session.host.Calls().TotalCalls();
  if (session.host.Highlighted().size() != counts.linked_displayed) {
    state.SkipWithError("highlighting marked other objects than the linked ones");
  }
  for (auto _ : state) highlight::ShowHyperlinks(session.library);
  RecordCalls(state, calls, HighlightFewest(counts));
  CheckQuiet(state, session);
}

void HighlightFloor(benchmark::State& state, std::size_t objects) {
  Session& session = SharedSession(objects);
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
        "Highlight", "highlight the linked objects of a sheet", "objects",
        static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { HighlightCommand(state, objects); },
        [=](benchmark::State& state) { HighlightFloor(state, objects); });
  }
}

}  // namespace bench
