// Loading and saving drawings: a 100,000-object drawing both ways, and how
// loading grows with the objects of a sheet (up to a million) and with the
// links of one object (up to a hundred thousand). Loading and saving are
// the host's own work: the command makes no host call for them.
#include <map>
#include <memory>
#include <string>

#include "bench_support.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace {

TempFolder& Files() {
  static TempFolder folder;
  return folder;
}

// A drawing file written on first use: `objects` objects as MakeDrawing
// lays them out, or, with `links` above 0, ten objects of `links` links
// each.
const std::string& DrawingFile(std::size_t objects, std::size_t links) {
  static std::map<std::pair<std::size_t, std::size_t>, std::string> files;
  std::string& path = files[{objects, links}];
  if (path.empty()) {
    SheetLayout layout;
    layout.objects = objects;
    if (links > 0) {
      layout.linked_every = 1;
      layout.links_per_object = links;
      layout.hidden_every = 0;
    }
    path = Files().PathOf("load-" + std::to_string(objects) + "-" + std::to_string(links) + ".tsq");
    substitute::WriteTsqFile(MakeDrawing(layout), path);
  }
  return path;
}

void LoadCommand(benchmark::State& state, const std::string& path) {
  substitute::Host host;
  for (auto _ : state) {
    auto document = host.OpenDocument(path);
    state.PauseTiming();
    if (host.DrawingOf(document).sheets.empty()) state.SkipWithError("nothing loaded");
    host.CloseDocument(document);
    state.ResumeTiming();
  }
  RecordCalls(state, host.Calls().TotalCalls(), 0);
}

void LoadFloor(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    auto drawing = std::make_unique<model::Drawing>(substitute::ReadTsqFile(path));
    state.PauseTiming();
    if (drawing->sheets.empty()) state.SkipWithError("nothing loaded");
    drawing.reset();
    state.ResumeTiming();
  }
}

Session& SaveSession(std::size_t objects) {
  static std::map<std::size_t, std::unique_ptr<Session>> sessions;
  std::unique_ptr<Session>& session = sessions[objects];
  if (!session) {
    SheetLayout layout;
    layout.objects = objects;
    session = std::make_unique<Session>(MakeDrawing(layout), "saved.tsq");
  }
  return *session;
}

void SaveCommand(benchmark::State& state, std::size_t objects) {
  Session& session = SaveSession(objects);
  for (auto _ : state) session.host.SaveDocument(session.document);
  RecordCalls(state, session.host.Calls().TotalCalls(), 0);
  CheckQuiet(state, session);
}

void SaveFloor(benchmark::State& state, std::size_t objects) {
  Session& session = SaveSession(objects);
  const std::string path = session.folder.PathOf("floor.tsq");
  for (auto _ : state) substitute::WriteTsqFile(session.Drawing(), path);
}

}  // namespace

void RegisterFileBenchmarks() {
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Load", "load a drawing", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { LoadCommand(state, DrawingFile(objects, 0)); },
        [=](benchmark::State& state) { LoadFloor(state, DrawingFile(objects, 0)); });
  }
  for (std::size_t links : {1'000, 10'000, 100'000}) {
    RegisterPair(
        "LoadLinks", "load ten objects, each with this many links", "links",
        static_cast<std::int64_t>(links),
        [=](benchmark::State& state) { LoadCommand(state, DrawingFile(10, links)); },
        [=](benchmark::State& state) { LoadFloor(state, DrawingFile(10, links)); });
  }
  for (std::size_t objects : {10'000, 100'000}) {
    RegisterPair(
        "Save", "save a drawing", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { SaveCommand(state, objects); },
        [=](benchmark::State& state) { SaveFloor(state, objects); });
  }
}

}  // namespace bench
