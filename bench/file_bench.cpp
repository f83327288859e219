// SPDX-License-Identifier: Apache-2.0
// Opening and saving drawing files, at 10,000, 100,000 and 1,000,000
// objects (a tenth of them linked, one in a hundred in the old link layout,
// one in a hundred on a hidden layer), and opening ten objects with many
// links each. The floor of an open is the floors' On Demand walk of the
// same file: the file read into memory and every value of it visited,
// nothing checked and nothing built. The floor of a save is the floors'
// streaming writer on their own drawing of the same file, writing the same
// bytes through their own careful file write. Opening and saving are the
// host's own work: the command makes no host call for them.
//
// The whole run is tsqhost itself, started as a user starts it on the file:
// it opens the drawing, starts the command (which converts the old links),
// moves onto a linked object, clicks it and saves. Its floor is the floor
// of an open followed by the floor of a save, of the same drawing. Beside
// the times go the memory figures, each taken in a process of its own: the
// drawing's memory once read (the model), the peak while reading it, the
// peak while saving it, and tsqhost's peak beyond what it takes on a small
// drawing.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "child_process.h"
#include "floors/plain_reader.h"
#include "floors/plain_writer.h"
#include "substitute/tsq_file.h"

namespace bench {

namespace {

TempFolder& Files() {
  static TempFolder folder;
  return folder;
}

// MakeDrawing's sheet, with one object in a hundred also keeping two links
// in the old layout (the set "Hyperlinks").
model::Drawing FileDrawing(std::size_t objects, std::size_t links) {
  SheetLayout layout;
  layout.objects = objects;
  if (links > 0) {
    layout.linked_every = 1;
    layout.links_per_object = links;
    layout.hidden_every = 0;
  }
  model::Drawing drawing = MakeDrawing(layout);
  if (links == 0) {
    const auto& sheet = drawing.sheets[0]->objects;
    for (std::size_t i = 50; i < sheet.size(); i += 100) {
      model::AttributeSetModel& old = model::AddAttributeSet(*sheet[i], "Hyperlinks");
      for (std::size_t link = 1; link <= 2; ++link) {
        model::AddAttribute(old, "L" + std::to_string(link), host::kTextAttributeType,
                            LinkTarget(i, link));
      }
    }
  }
  return drawing;
}

// The file of FileDrawing(objects, links), written on first use.
const std::string& DrawingFile(std::size_t objects, std::size_t links) {
  static std::map<std::pair<std::size_t, std::size_t>, std::string> files;
  std::string& path = files[{objects, links}];
  if (path.empty()) {
    path = Files().PathOf("open-" + std::to_string(objects) + "-" + std::to_string(links) + ".tsq");
    substitute::WriteTsqFile(FileDrawing(objects, links), path);
  }
  return path;
}

// Memory is measured in a process of its own (this program, started again
// with --memory-probe), since a process that ran other benchmarks has
// memory free that a drawing would reuse. The probe opens the drawing of
// the file; it reports the memory the drawing holds once open and the peak
// while opening it (for "read", with ReadTsqFile) or while saving it (for
// "save", opened and saved in a host), each beyond what was in use before.
struct Memory {
  double drawing = 0.0;
  double peak = 0.0;
};

Memory Probe(const std::string& what, const std::string& path) {
  static std::map<std::pair<std::string, std::string>, Memory> measured;
  auto [entry, added] = measured.try_emplace(std::pair{what, path});
  if (added) {
    const std::string result = Files().PathOf("probe.txt");
    std::filesystem::remove(result);
    const ProgramRun run =
        RunProgram({ProgramBeside("tsq_bench"), "--memory-probe", what, path, result},
                   std::chrono::seconds(600));
    std::ifstream numbers(result);
    if (run.exited) numbers >> entry->second.drawing >> entry->second.peak;
  }
  return entry->second;
}

void RecordMemory(benchmark::State& state, const std::string& name, double bytes) {
  if (bytes > 0) state.counters[name] = bytes;
}

void OpenCommand(benchmark::State& state, const std::string& path) {
  substitute::Host host;
  for (auto _ : state) {
    auto document = host.OpenDocument(path);
    state.PauseTiming();
    if (host.DrawingOf(document).sheets.empty()) state.SkipWithError("nothing loaded");
    host.CloseDocument(document);
    // Closing frees the drawing's many small blocks, and the allocator sorts
    // them out on the next large request: that belongs to the close.
    void* large = std::malloc(1 << 20);
    benchmark::DoNotOptimize(large);
    std::free(large);
    state.ResumeTiming();
  }
  RecordCalls(state, host.Calls().TotalCalls(), 0);
  const Memory memory = Probe("read", path);
  RecordMemory(state, "model_bytes", memory.drawing);
  RecordMemory(state, "open_peak_bytes", memory.peak);
}

void OpenFloor(benchmark::State& state, const std::string& path) {
  for (auto _ : state) benchmark::DoNotOptimize(floors::WalkFile(path));
}

Session& SaveSession(std::size_t objects) {
  static std::map<std::size_t, std::unique_ptr<Session>> sessions;
  std::unique_ptr<Session>& session = sessions[objects];
  if (!session) session = std::make_unique<Session>(FileDrawing(objects, 0), "saved.tsq");
  return *session;
}

void SaveCommand(benchmark::State& state, std::size_t objects) {
  Session& session = SaveSession(objects);
  for (auto _ : state) session.host.SaveDocument(session.document);
  RecordCalls(state, session.host.Calls().TotalCalls(), 0);
  CheckQuiet(state, session);
  const Memory memory = Probe("save", DrawingFile(objects, 0));
  RecordMemory(state, "drawing_bytes", memory.drawing);
  RecordMemory(state, "save_peak_bytes", memory.peak);
}

// The floors' own drawing of the file of FileDrawing(objects, 0).
const floors::Drawing& PlainDrawing(std::size_t objects) {
  static std::map<std::size_t, floors::Drawing> drawings;
  auto [entry, added] = drawings.try_emplace(objects);
  if (added) entry->second = floors::ReadDrawing(DrawingFile(objects, 0));
  return entry->second;
}

void SaveFloor(benchmark::State& state, std::size_t objects) {
  const floors::Drawing& drawing = PlainDrawing(objects);
  const std::string path = Files().PathOf("floor.tsq");
  for (auto _ : state) floors::SaveDrawing(drawing, path);
}

// The session of the whole run: onto a linked object on a displayed layer,
// a click that follows its web link, a save.
const std::string& RunScript() {
  static const std::string path = [] {
    const std::string file = Files().PathOf("run.tsqs");
    std::ofstream(file) << "move o1510\nclick left o1510\nsave\n";
    return file;
  }();
  return path;
}

ProgramRun RunTsqhost(const std::string& drawing) {
  return RunProgram(
      {ProgramBeside("tsqhost"), "--web-program", "/bin/true", "--script", RunScript(), drawing},
      std::chrono::seconds(600));
}

// What tsqhost takes for itself: its peak and its time in the same run on a
// drawing of 2,000 objects (the libraries it loads, the command, a model of
// 1 MB), the least of three runs.
const ProgramRun& TsqhostOnItsOwn() {
  static const ProgramRun least = [] {
    const std::string copy = Files().PathOf("run-small.tsq");
    ProgramRun best;
    for (int run = 0; run < 3; ++run) {
      std::filesystem::copy_file(DrawingFile(2'000, 0), copy,
                                 std::filesystem::copy_options::overwrite_existing);
      const ProgramRun small = RunTsqhost(copy);
      if (!small.exited) continue;
      if (!best.exited || small.peak_bytes < best.peak_bytes) best.peak_bytes = small.peak_bytes;
      if (!best.exited || small.seconds < best.seconds) best.seconds = small.seconds;
      best.exited = true;
    }
    return best;
  }();
  return least;
}

void RunCommand(benchmark::State& state, std::size_t objects) {
  const std::string& original = DrawingFile(objects, 0);
  const std::string copy = Files().PathOf("run-" + std::to_string(objects) + ".tsq");
  double peak = 0.0;
  for (auto _ : state) {
    // Each run converts the same old links and saves the same drawing.
    state.PauseTiming();
    std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    const ProgramRun run = RunTsqhost(copy);
    if (!run.exited) {
      state.SkipWithError(run.problem.c_str());
      break;
    }
    peak = std::max(peak, run.peak_bytes);
  }
  RecordMemory(state, "peak_bytes", peak);
  const ProgramRun& own = TsqhostOnItsOwn();
  RecordMemory(state, "own_peak_bytes", own.peak_bytes);
  if (own.exited) state.counters["own_seconds"] = own.seconds;
  const Memory memory = Probe("read", original);
  RecordMemory(state, "model_bytes", memory.drawing);
  RecordMemory(state, "open_peak_bytes", memory.peak);
}

void RunFloor(benchmark::State& state, std::size_t objects) {
  const std::string& path = DrawingFile(objects, 0);
  const floors::Drawing& drawing = PlainDrawing(objects);
  const std::string written = Files().PathOf("run-floor.tsq");
  for (auto _ : state) {
    benchmark::DoNotOptimize(floors::WalkFile(path));
    floors::SaveDrawing(drawing, written);
  }
}

}  // namespace

bool RunMemoryProbe(int argc, char** argv) {
  if (argc != 5 || std::string(argv[1]) != "--memory-probe") return false;
  const std::string what = argv[2];
  const std::string path = argv[3];
  const double before = ResidentBytes();
  Memory memory;
  if (what == "read") {
    ResetPeakMemory();
    const model::Drawing drawing = substitute::ReadTsqFile(path);
    memory = {ResidentBytes() - before, PeakResidentBytes() - before};
  } else {
    substitute::Host host;
    auto document = host.OpenDocument(path);
    const double open = ResidentBytes();
    ResetPeakMemory();
    host.SaveDocument(document);
    memory = {open - before, PeakResidentBytes() - before};
  }
  std::ofstream(argv[4]) << memory.drawing << ' ' << memory.peak << '\n';
  return true;
}

void RegisterFileBenchmarks() {
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Open", "open a drawing file", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { OpenCommand(state, DrawingFile(objects, 0)); },
        [=](benchmark::State& state) { OpenFloor(state, DrawingFile(objects, 0)); });
  }
  for (std::size_t links : {1'000, 10'000, 100'000}) {
    RegisterPair(
        "OpenLinks", "open ten objects, each with this many links", "links",
        static_cast<std::int64_t>(links),
        [=](benchmark::State& state) { OpenCommand(state, DrawingFile(10, links)); },
        [=](benchmark::State& state) { OpenFloor(state, DrawingFile(10, links)); });
  }
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Run", "the whole tsqhost run: open, start, move, click, save", "objects",
        static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { RunCommand(state, objects); },
        [=](benchmark::State& state) { RunFloor(state, objects); }, FixedIterations(objects));
  }
  for (std::size_t objects : {10'000, 100'000, 1'000'000}) {
    RegisterPair(
        "Save", "save a drawing file", "objects", static_cast<std::int64_t>(objects),
        [=](benchmark::State& state) { SaveCommand(state, objects); },
        [=](benchmark::State& state) { SaveFloor(state, objects); });
  }
}

}  // namespace bench
