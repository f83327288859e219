// SPDX-License-Identifier: Apache-2.0
// Session start on a drawing file whose objects all keep their links in the
// old layout ("Hyperlinks", two links each: a file link and a web link):
// every object is converted before the command answers its first event.
#include <memory>

#include "bench_support.h"
#include "floors/plain_reader.h"
#include "floors/walks.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace {

constexpr std::size_t kLinksPerObject = 2;

const std::string& OldLayoutFile(std::size_t objects) {
  return DrawingFile("old-layout-" + std::to_string(objects), [=] {
    SheetLayout layout;
    layout.objects = objects;
    layout.linked_every = 1;
    layout.links_per_object = kLinksPerObject;
    layout.hidden_every = 0;
    layout.link_set = "Hyperlinks";
    return MakeDrawing(layout);
  });
}

bool Converted(const model::ObjectModel& object) {
  const model::AttributeSetModel* links = object.attribute_sets.Find("_Hyperlinks");
  return links != nullptr && links->attributes.size() == kLinksPerObject &&
         object.attribute_sets.Find("Hyperlinks") == nullptr;
}

// Per object: the walk's two questions ("Tessaro", "Hyperlinks"); the
// link-set fetch asks for "_Hyperlinks" and "Hyperlinks" (2), takes the
// object's sets and the old set (2), adds the new set (1), enumerates the
// old one (1), reads each old link's Value and Type, adds the new link and
// sets its Value (4 per link), reads the old set's Name and removes it (2).
std::uint64_t ConversionFewestPerObject() { return 2 + 2 + 2 + 1 + 1 + 4 * kLinksPerObject + 2; }

bool PlainConverted(const floors::Drawing& drawing, const floors::Object& object) {
  const std::int32_t links = floors::FindSet(drawing, object, floors::kLinkSet);
  return links != floors::kNone && drawing.sets[links].count == kLinksPerObject &&
         floors::FindSet(drawing, object, floors::kOldLinkSet) == floors::kNone;
}

void ConvertCommand(benchmark::State& state, std::size_t objects) {
  std::uint64_t calls = 0;
  bool converted = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(Session::FromFile{OldLayoutFile(objects)});
    session->host.Calls().ResetCounts();
    state.ResumeTiming();
    session->Start();
    state.PauseTiming();
    calls = session->host.Calls().TotalCalls();
    const auto& sheet = *session->Drawing().sheets[0];
    converted = converted && Converted(*sheet.objects.front()) && Converted(*sheet.objects.back());
    const bool quiet = CheckQuiet(state, *session);
    session.reset();
    state.ResumeTiming();
    if (!quiet) break;
  }
  if (!converted) state.SkipWithError("the session start did not convert the old links");
  RecordCalls(state, calls, SessionStartCalls() + ConversionFewestPerObject() * objects);
}

void ConvertFloor(benchmark::State& state, std::size_t objects) {
  bool converted = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<floors::Drawing>(floors::ReadDrawing(OldLayoutFile(objects)));
    const floors::Sheet& sheet = drawing->sheets[0];
    state.ResumeTiming();
    floors::StartWalk(*drawing, sheet);
    state.PauseTiming();
    converted =
        converted && PlainConverted(*drawing, drawing->objects[sheet.first_object]) &&
        PlainConverted(*drawing, drawing->objects[sheet.first_object + sheet.object_count - 1]);
    drawing.reset();
    state.ResumeTiming();
  }
  if (!converted) state.SkipWithError("the floor did not convert the old links");
}

}  // namespace

void RegisterConversionBenchmarks() {
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Convert", "session start converting old-layout objects", "objects",
        static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { ConvertCommand(state, objects); },
        [=](benchmark::State& state) { ConvertFloor(state, objects); }, FixedIterations(objects));
  }
}

}  // namespace bench
