// SPDX-License-Identifier: Apache-2.0
// Session start on drawings read from files, with nothing to convert: on
// sheets of 1,000 to 1,000,000 objects, and on a sheet of 1,000 objects in
// a drawing whose other sheet holds 1,000,000, which must cost what the
// 1,000-object sheet alone costs.
#include <memory>

#include "bench_support.h"
#include "floors/plain_reader.h"
#include "floors/walks.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace {

constexpr std::size_t kBigOtherSheet = 1'000'000;

// MakeDrawing's sheet of `objects`; with `other_sheet` objects on its
// second sheet ("Details") as well.
const std::string& StartFile(std::size_t objects, std::size_t other_sheet) {
  return DrawingFile("start-" + std::to_string(objects) + "-" + std::to_string(other_sheet), [=] {
    SheetLayout layout;
    layout.objects = objects;
    model::Drawing drawing = MakeDrawing(layout);
    if (other_sheet > 0) {
      SheetLayout other;
      other.objects = other_sheet;
      model::Drawing big = MakeDrawing(other);
      drawing.sheets[1] = std::move(big.sheets[0]);
      drawing.sheets[1]->name = "Details";
      // Ids are unique within a drawing.
      for (const auto& object : drawing.sheets[1]->objects) object->id = "d" + object->id;
    }
    return drawing;
  });
}

// The start's own calls (SessionStartCalls) and, per object, the walk's two
// questions ("Tessaro", "Hyperlinks").
std::uint64_t StartFewest(std::uint64_t objects) { return SessionStartCalls() + 2 * objects; }

void StartCommand(benchmark::State& state, const std::string& path, std::size_t objects) {
  std::uint64_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(Session::FromFile{path});
    session->host.Calls().ResetCounts();
    state.ResumeTiming();
    session->Start();
    state.PauseTiming();
    calls = session->host.Calls().TotalCalls();
    const bool quiet = CheckQuiet(state, *session);
    session.reset();
    state.ResumeTiming();
    if (!quiet) break;
  }
  RecordCalls(state, calls, StartFewest(objects));
}

void StartFloor(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<floors::Drawing>(floors::ReadDrawing(path));
    state.ResumeTiming();
    floors::StartWalk(*drawing, drawing->sheets[0]);
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
}

}  // namespace

void RegisterStartBenchmarks() {
  for (std::size_t objects : {1'000, 10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Start", "session start on a drawing file", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { StartCommand(state, StartFile(objects, 0), objects); },
        [=](benchmark::State& state) { StartFloor(state, StartFile(objects, 0)); },
        FixedIterations(objects));
  }
  RegisterPair(
      "StartBesideBigSheet", "session start, 1,000,000 objects on another sheet", "objects", 1'000,
      [](benchmark::State& state) { StartCommand(state, StartFile(1'000, kBigOtherSheet), 1'000); },
      [](benchmark::State& state) { StartFloor(state, StartFile(1'000, kBigOtherSheet)); }, 5);
}

}  // namespace bench
